/*
 * Loads each level as a scene of its own, picked by wrapping the stored level number into
 * levelList. LoadLevel only starts a routine; the end of the load is announced through
 * OnLevelLoaded, which TheLoop answers by changing the menu. The main menu is loaded by a plain
 * LoadScene call and raises neither event here.
 */
#include "game/core/scene_based_loop.h"

#include "game/core/danfel_event_handler.h"
#include "game/core/game_prefs.h"
#include "game/core/loop_index.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/component_registry.h"
#include "platform/scene/scene_manager.h"

namespace DF::Looper {

using DF::Handlers::DanfelEventHandler;

int SceneBasedLoop::GetLoopLevelNo() {
    return LoopIndex(DF::Core::GamePrefs::LevelNo(), static_cast<int>(levelList.size()), "levelList");
}

int SceneBasedLoop::GetRemoteLevelNo() {
    Log::Error("SceneBasedLoop has no remote level order.");
    return -1;
}

void SceneBasedLoop::LoadLevel() { StartRoutine(LoadLevelAsync()); }

void SceneBasedLoop::LoadMainMenu() { Engine::Current().scenes().LoadScene(mainLevel.levelScene); }

// An empty levelList ends the routine before OnLoading. A failed load comes after it, so a
// listener to OnLoading cannot count on OnLevelLoaded following.
Routine SceneBasedLoop::LoadLevelAsync() {
    int index = GetLoopLevelNo();
    if (index < 0) co_return;
    auto load = Engine::Current().scenes().LoadSceneAsync(levelList[index].levelScene);
    DanfelEventHandler::OnLoading.Raise();
    while (!load->isDone) co_await NextFrame{};
    // The scene manager has already said why a load failed; nothing loaded,
    // so nothing is announced.
    if (load->failed) co_return;
    DanfelEventHandler::OnLevelLoaded.Raise();
}

}  // namespace DF::Looper

REGISTER_COMPONENT_AS(DF::Looper::SceneBasedLoop, "SceneBasedLoop");
