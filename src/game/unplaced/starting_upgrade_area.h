#pragma once
#include <string>

#include "game/unplaced/upgrade_area.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

// A button that buys the next level of one named upgrade with coins. Its
// level and price factor are stored under the upgrade's name; the price is
// the factor times the starting cost.
class StartingUpgradeArea : public Component {
public:
    static constexpr const char* kUpgradeNoKey = "_UPGRADE_NO_";
    static constexpr const char* kUpgradeCostKey = "_UPGRADE_COST_";

    // Sent on a purchase.
    struct DTO {
        std::string upgradeName;
        int upgradeNo = 0;
    };

    UpgradeArea upgradeArea;
    Ref<Image> upgradeImage;
    Ref<Text> upgradeNameText;
    Ref<Text> costText;
    Ref<Text> currentUpgradeNoText;
    Ref<SceneObject> notEnoughMoneyImage;
    Ref<Button> myUpgradeButton;  // the button on its own object
    FIELDS(upgradeArea, upgradeImage, upgradeNameText, costText, currentUpgradeNoText, notEnoughMoneyImage)

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    int GetUpgradeLevel() const;
    float GetCostFactor() const;
    // The unrounded price: factor times the starting cost.
    float Price() const;
    // The price shown, compared with the coins and spent: halves to even.
    int RoundedPrice() const;
    // Whether Central.SpendIncome(price) would go through now (committed and
    // pending coins together).
    static bool CanSpend(int price);

    void CheckPurchase();
    void InitUpgradeArea();
    void OnClickMe();

private:
    std::string LevelKey() const { return kUpgradeNoKey + upgradeArea.upgradeName; }
    std::string CostKey() const { return kUpgradeCostKey + upgradeArea.upgradeName; }
};
