#pragma once
#include <string_view>
#include <vector>

namespace DF::Looper {

class ILooper;

// `n` wrapped into a ring of `size` places, so the one after the last is the
// first again; a negative `n` still lands in the ring. An empty ring gives -1.
inline int WrapIndex(int n, int size) {
    if (size <= 0) return -1;
    int index = n % size;
    return index < 0 ? index + size : index;
}

// The level number wrapped into a list of `size` levels. An empty list is a
// logged error (naming `what`) and gives -1.
int LoopIndex(int levelNo, int size, std::string_view what);

// A level scene started on its own (not the first scene, and not yet sent
// there) sends the player to the first scene once; true when it did, and the
// looper then loads nothing here.
bool SendToFirstSceneIfStartedAlone();

// The index of the level to load among `count` levels: `sortedLevels` at the
// looper's remote slot with `useRemote`, else its wrapped level number. -1
// when there is none or it falls outside the levels (logged, naming them as
// `levelsName`).
int ChooseLevelIndex(ILooper& looper, bool useRemote, const std::vector<int>& sortedLevels, int count,
                     std::string_view levelsName);

// Appends the remote level order (decimal indices separated by ",") to
// `order`. A piece that is not a number is logged and skipped.
void ReadRemoteOrder(std::vector<int>& order);

}  // namespace DF::Looper
