/*
 * Opens and closes a menu by switching its whole scene object on or off, and tells whether the
 * stored level number unlocks it.
 */
#include "game/core/ui_object.h"

#include <algorithm>

#include "game/core/game_prefs.h"
#include "platform/object/scene_object.h"

namespace DF::Loader {

void UIObject::OpenMenu() { sceneObject()->SetActive(true); }

void UIObject::CloseMenu() { sceneObject()->SetActive(false); }

// Needs an exact match: a queue of {3, 7} allows level 7 but not 8, and an empty queue allows
// none.
bool UIObject::IsUnlockableCanvas() const {
    int level = DF::Core::GamePrefs::LevelNo();
    return std::find(unlockQueue.begin(), unlockQueue.end(), level) != unlockQueue.end();
}

}  // namespace DF::Loader
