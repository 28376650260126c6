#pragma once
#include <string_view>
#include <vector>

namespace DF::Looper {

// The level number wrapped into a list of `size` levels, so the level after
// the last is the first again. A negative stored number still lands in the
// list. An empty list is a logged error (naming `what`) and gives -1.
int LoopIndex(int levelNo, int size, std::string_view what);

// Appends the remote level order (decimal indices separated by ",") to
// `order`. A piece that is not a number is logged and skipped.
void ReadRemoteOrder(std::vector<int>& order);

}  // namespace DF::Looper
