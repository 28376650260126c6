/*
 * Keeps the levels as children of one parent object and shows the chosen one by switching it on,
 * so nothing is created or destroyed. Awake prepares the order and hides the children before
 * LoadLevel picks one from the stored level number.
 */
#include "game/core/open_close_based_loop.h"

#include <string>

#include "game/core/danfel_event_handler.h"
#include "game/core/game_prefs.h"
#include "game/core/loop_index.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/scene/scene_manager.h"

namespace DF::Looper {

using DF::Handlers::DanfelEventHandler;

void OpenCloseBasedLoop::Awake() {
    auto& scenes = Engine::Current().scenes();
    Scene* active = scenes.activeScene();
    if (!(active && active->buildIndex() == 0) && !DanfelEventHandler::isDevelopmentMode) {
        // A level scene started on its own sends the player to the first scene once.
        Engine::Current().scenes().LoadScene(0);
        DanfelEventHandler::isDevelopmentMode = true;
        // Leaving here keeps the scene that is about to be replaced from showing a level.
        return;
    }
    // LoadLevel looks its slot up in this list, so the order must be read first. Entries already
    // in the list stay in front of the ones read.
    if (useRemote) ReadRemoteOrder(sortedLevels);
    // LoadLevel only switches a child on, so hiding them all has to come before it; the other way
    // round the chosen level would be hidden too.
    if (levelParentObject)
        for (Transform* child : levelParentObject->children()) child->sceneObject()->SetActive(false);
    LoadLevel();
}

int OpenCloseBasedLoop::GetLoopLevelNo() {
    // A missing parent counts as an empty list and gives -1. An index is a child's place under the
    // parent, so reordering the children changes which level a stored number shows: with 3
    // children, number 3 is the first again.
    int count = levelParentObject ? levelParentObject->childCount() : 0;
    return LoopIndex(DF::Core::GamePrefs::LevelNo(), count, "levelParentObject children");
}

int OpenCloseBasedLoop::GetRemoteLevelNo() {
    return LoopIndex(DF::Core::GamePrefs::LevelNo(), static_cast<int>(sortedLevels.size()), "sortedLevels");
}

void OpenCloseBasedLoop::LoadLevel() {
    if (!levelParentObject) {
        Log::Error("OpenCloseBasedLoop has no 'levelParentObject'; no level is loaded.");
        return;
    }
    int index = -1;
    if (useRemote) {
        int slot = GetRemoteLevelNo();
        if (slot < 0) return;
        index = sortedLevels[slot];
    } else {
        index = GetLoopLevelNo();
        if (index < 0) return;
    }
    if (index < 0 || index >= levelParentObject->childCount()) {
        Log::Error("Level index " + std::to_string(index) + " is outside the children of 'levelParentObject'; no level is loaded.");
        return;
    }
    // Children switched on earlier stay on.
    levelParentObject->GetChild(index)->sceneObject()->SetActive(true);
}

}  // namespace DF::Looper

REGISTER_COMPONENT_AS(DF::Looper::OpenCloseBasedLoop, "OpenCloseBasedLoop");
