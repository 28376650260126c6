/*
 * Changes stored progress directly: the level moves by one from its stored value, and a _map of 3
 * is stored as index 2.
 */
#include "game/unplaced/progress_controller.h"

#include "game/level/prefs.h"
#include "game/map/map_controller.h"
#include "platform/object/component_registry.h"

REGISTER_COMPONENT(ProgressController);

void ProgressController::IncreaseLevel() { Prefs::SetCurrentLevel(Prefs::CurrentLevel() + 1); }

void ProgressController::DecreaseLevel() { Prefs::SetCurrentLevel(Prefs::CurrentLevel() - 1); }

void ProgressController::SetMap() {
    MapController::SetMapIndex(_map - 1);
    _map = 0;
}
