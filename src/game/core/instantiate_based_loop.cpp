/*
 * Turns the stored level number into an index into a list of level templates and puts a copy of
 * that template into the scene. Awake decides whether to load here or to go to the first scene;
 * LoadLevel does the choosing and copying, and CloseLevel and OpenLevel then hide and show the
 * latest copy.
 */
#include "game/core/instantiate_based_loop.h"

#include <string>

#include "game/core/danfel_event_handler.h"
#include "game/core/game_prefs.h"
#include "game/core/loop_index.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/component_registry.h"
#include "platform/object/lifetime.h"
#include "platform/scene/scene_manager.h"

namespace DF::Looper {

using DF::Handlers::DanfelEventHandler;

void InstantiateBasedLoop::Awake() {
    auto& scenes = Engine::Current().scenes();
    Scene* active = scenes.activeScene();
    // Having no active scene counts as not being in the first one.
    if ((active && active->buildIndex() == 0) || DanfelEventHandler::isDevelopmentMode) {
        LoadLevel();
    } else {
        // A level scene started on its own sends the player to the first scene once.
        Engine::Current().scenes().LoadScene(0);
        // The flag is static and outlives the scene change, so the next looper to wake loads its
        // level instead of redirecting again.
        DanfelEventHandler::isDevelopmentMode = true;
    }
    if (useRemote) ReadRemoteOrder(sortedLevels);
}

int InstantiateBasedLoop::GetLoopLevelNo() {
    // With 5 levels, a stored number of 7 gives index 2.
    return LoopIndex(DF::Core::GamePrefs::LevelNo(), static_cast<int>(levels.size()), "levels");
}

int InstantiateBasedLoop::GetRemoteLevelNo() {
    return LoopIndex(DF::Core::GamePrefs::LevelNo(), static_cast<int>(sortedLevels.size()), "sortedLevels");
}

void InstantiateBasedLoop::LoadLevel() {
    int index = -1;
    if (useRemote) {
        int slot = GetRemoteLevelNo();
        // An empty list has already been logged by LoopIndex, so this return is silent.
        if (slot < 0) return;
        // The slot is a place in the order, not a level: with an order of 4, 0, 2 a stored number
        // of 4 gives slot 1, which is level 0.
        index = sortedLevels[slot];
    } else {
        index = GetLoopLevelNo();
        if (index < 0) return;
    }
    // Numbers in sortedLevels are not checked against the levels before this point, so one may lie
    // outside the list.
    if (index < 0 || index >= static_cast<int>(levels.size())) {
        Log::Error("Level index " + std::to_string(index) + " is outside 'levels'; no level is loaded.");
        return;
    }
    SceneObject* level = levels[index].get();
    if (!level) {
        Log::Error("Level template " + std::to_string(index) + " is missing; no level is loaded.");
        return;
    }
    // The previous copy stays; the level content removes itself.
    _createdLevel = Instantiate(level, level->transform().position(), level->transform().rotation(), nullptr);
}

void InstantiateBasedLoop::LoadMainMenu() { Log::Error("InstantiateBasedLoop has no main menu."); }

void InstantiateBasedLoop::CloseLevel() {
    if (_createdLevel) _createdLevel->SetActive(false);
}

void InstantiateBasedLoop::OpenLevel() {
    if (_createdLevel) _createdLevel->SetActive(true);
}

}  // namespace DF::Looper

REGISTER_COMPONENT_AS(DF::Looper::InstantiateBasedLoop, "InstantiateBasedLoop");
