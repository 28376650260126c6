#pragma once
#include <string>

#include "platform/object/object.h"
#include "platform/object/reflection.h"
#include "platform/render/sprite.h"

// One named start upgrade: its picture, its first price and how the price
// grows with each purchase.
struct UpgradeArea {
    std::string upgradeName;  // also the suffix of its stored keys
    Ref<Sprite> upgradeImage;
    int startingCost = 0;
    float upgradeCostMultipier = 1.f;
    RECORD_FIELDS(upgradeName, upgradeImage, startingCost, upgradeCostMultipier)
};
