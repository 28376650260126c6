/*
 * Switches the object on when the level number is a multiple of unlockPerLevel and off otherwise:
 * with 3, level 6 shows it and level 7 hides it.
 */
#include "game/unplaced/spesific_unlocker.h"

#include <string>

#include "game/core/central.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"

REGISTER_COMPONENT(SpesificUnlocker);

void SpesificUnlocker::RunExtension() {
    if (_unlockMode != UnlockMode::PerLevel) return;
    // Zero has to be refused before the remainder below, which would divide by it.
    if (unlockPerLevel <= 0) {
        Log::Error("SpesificUnlocker on '" + sceneObject()->name() + "' needs a positive unlockPerLevel, not " +
                   std::to_string(unlockPerLevel) + ".");
        return;
    }
    bool unlocked = DanfelHub::Central::GetLevelNo() % unlockPerLevel == 0;
    Log::Error(unlocked ? "UNLOCKED" : "LOCKED");
    if (unlockableObject) unlockableObject->SetActive(unlocked);
}
