#pragma once
#include <string>
#include <vector>

#include "game/unplaced/starting_upgrade_area.h"
#include "platform/loop/event.h"
#include "platform/object/component.h"
#include "platform/object/object.h"

namespace DanfelHub {

// The panel of start upgrades. Other code asks for an upgrade's level by
// name and may listen to purchases.
class StartUpgrades : public Component {
public:
    static inline Event<StartingUpgradeArea::DTO> OnUpgradePurchased;
    static inline std::vector<Ref<StartingUpgradeArea>> _upgrades;

    void Awake() override;

    // The stored level of the first registered upgrade of that name; 0 if none.
    static int GetUpgradeLevel(const std::string& upgradeName);
};

}  // namespace DanfelHub
