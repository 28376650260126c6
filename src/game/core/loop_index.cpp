/*
 * Works out which level index a looper should load, with -1 meaning none. ChooseLevelIndex asks
 * the looper for its number, which LoopIndex can wrap into the list, and refuses a result outside
 * the levels. For a remote choice ReadRemoteOrder has to fill sortedLevels first.
 */
#include "game/core/loop_index.h"

#include <charconv>
#include <string>

#include "game/core/danfel_event_handler.h"
#include "game/core/i_looper.h"
#include "game/core/remote.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/scene/scene_manager.h"

namespace DF::Looper {

using DF::Handlers::DanfelEventHandler;

int LoopIndex(int levelNo, int size, std::string_view what) {
    if (size <= 0) {
        Log::Error("The level list '" + std::string(what) + "' is empty; no level is loaded.");
        return -1;
    }
    return WrapIndex(levelNo, size);
}

// isDevelopmentMode limits the redirect to one time: it is set here and by TheLoop::LoadScene, and
// once true a scene started on its own stays. Having no active scene counts as not being in the
// first.
bool SendToFirstSceneIfStartedAlone() {
    Scene* active = Engine::Current().scenes().activeScene();
    if ((active && active->buildIndex() == 0) || DanfelEventHandler::isDevelopmentMode) return false;
    Engine::Current().scenes().LoadScene(0);
    DanfelEventHandler::isDevelopmentMode = true;
    return true;
}

int ChooseLevelIndex(ILooper& looper, bool useRemote, const std::vector<int>& sortedLevels, int count,
                     std::string_view levelsName) {
    int index = -1;
    if (useRemote) {
        int slot = looper.GetRemoteLevelNo();
        if (slot < 0) return -1;
        // The slot must lie inside sortedLevels, so a looper wraps it by that list's size. With
        // {2, 0, 1} and level number 4 the slot is 1 and the index 0.
        index = sortedLevels[slot];
    } else {
        index = looper.GetLoopLevelNo();
        if (index < 0) return -1;
    }
    // A remote order may name a level that is not there, negative too.
    if (index < 0 || index >= count) {
        Log::Error("Level index " + std::to_string(index) + " is outside " + std::string(levelsName) +
                   "; no level is loaded.");
        return -1;
    }
    return index;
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
    // The <= lets a trailing comma yield a last, empty piece: "3," adds 3 and logs one skipped
    // piece.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        std::string_view piece = Trim(text.substr(start, comma - start));
        int value = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // from_chars stops at the first character it cannot use, so for "12a" only the end test
        // refuses the piece. A number too large for int is refused through ec.
        if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size())
            Log::Error("The remote level order '" + std::string(text) + "' has a piece that is not a number: '" +
                       std::string(piece) + "'; it is skipped.");
        else
            order.push_back(value);
        start = comma + 1;
    }
}

}  // namespace DF::Looper
