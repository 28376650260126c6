/*
 * Plays levels that already sit in the scene as children of one parent, by switching on the child
 * chosen from the stored level number. Awake switches the children off before it loads, so the
 * start does not depend on which of them were saved active.
 */
#include "game/unplaced/open_close_based_loop.h"

#include <string>

#include "game/core/game_prefs.h"
#include "game/core/loop_index.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

namespace DF::Looper {

void OpenCloseBasedLoop::Awake() {
    if (SendToFirstSceneIfStartedAlone()) return;
    // Must come before LoadLevel, which passes sortedLevels on to the choice of the index.
    if (useRemote) ReadRemoteOrder(sortedLevels);
    if (levelParentObject)
        for (Transform* child : levelParentObject->children()) child->sceneObject()->SetActive(false);
    LoadLevel();
}

int OpenCloseBasedLoop::GetLoopLevelNo() {
    // Without a parent the count is 0, the same as for a parent with no children.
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
    int index = ChooseLevelIndex(*this, useRemote, sortedLevels, levelParentObject->childCount(),
                                 "the children of 'levelParentObject'");
    if (index < 0) return;
    // Children switched on earlier stay on.
    levelParentObject->GetChild(index)->sceneObject()->SetActive(true);
}

}  // namespace DF::Looper

REGISTER_COMPONENT_AS(DF::Looper::OpenCloseBasedLoop, "OpenCloseBasedLoop");
