#include "game/core/loop_index.h"

#include <charconv>
#include <string>

#include "game/core/remote.h"
#include "platform/log/log.h"

namespace DF::Looper {

int LoopIndex(int levelNo, int size, std::string_view what) {
    if (size <= 0) {
        Log::Error("The level list '" + std::string(what) + "' is empty; no level is loaded.");
        return -1;
    }
    int index = levelNo % size;
    return index < 0 ? index + size : index;
}

namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}
}  // namespace

void ReadRemoteOrder(std::vector<int>& order) {
    auto* remote = DF::Core::Remote::Instance.get();
    if (!remote) {
        Log::Error("No Remote in the scene; the remote level order is not read.");
        return;
    }
    std::string_view text = remote->GetRemoteLevelArray();
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        std::string_view piece = Trim(text.substr(start, comma - start));
        int value = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size())
            Log::Error("The remote level order '" + std::string(text) + "' has a piece that is not a number: '" +
                       std::string(piece) + "'; it is skipped.");
        else
            order.push_back(value);
        start = comma + 1;
    }
}

}  // namespace DF::Looper
