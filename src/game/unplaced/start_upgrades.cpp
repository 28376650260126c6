#include "game/unplaced/start_upgrades.h"

#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"

namespace DanfelHub {

REGISTER_COMPONENT_AS(StartUpgrades, "StartUpgrades");

namespace {

// Active below `root`: switched on all the way up. Read from the switches
// themselves, as the descendants of an object being switched on are
// brought up only after its own Awake.
bool ActiveBelow(const SceneObject* object, const SceneObject* root) {
    for (const Transform* t = &object->transform(); t; t = t->parent()) {
        if (!t->sceneObject()->activeSelf()) return false;
        if (t->sceneObject() == root) return true;
    }
    return true;
}

}  // namespace

void StartUpgrades::Awake() {
    _upgrades.clear();
    for (auto* area : sceneObject()->GetComponentsInChildren<StartingUpgradeArea>(true))
        if (ActiveBelow(area->sceneObject(), sceneObject())) _upgrades.emplace_back(area);
}

int StartUpgrades::GetUpgradeLevel(const std::string& upgradeName) {
    for (auto& area : _upgrades)
        if (area && area->upgradeArea.upgradeName == upgradeName) return area->GetUpgradeLevel();
    return 0;
}

}  // namespace DanfelHub
