#include "game/unplaced/starting_upgrade_area.h"

#include "game/core/central.h"
#include "game/core/danfel_event_handler.h"
#include "game/core/game_prefs.h"
#include "game/extras/haptic.h"
#include "game/unplaced/start_upgrades.h"
#include "platform/math/math.h"
#include "platform/object/component_registry.h"
#include "platform/store/settings_store.h"

REGISTER_COMPONENT(StartingUpgradeArea);

using DanfelHub::Central;
using DF::Core::GamePrefs;
using DF::Handlers::DanfelEventHandler;

void StartingUpgradeArea::Awake() {
    myUpgradeButton.Reset(GetComponent<Button>());
    auto& store = SettingsStore::Instance();
    // First start of this upgrade: level 1 at the starting cost.
    if (store.GetInt(LevelKey(), 0) == 0) store.SetInt(LevelKey(), 1);
    if (store.GetFloat(CostKey(), 0.f) == 0.f) store.SetFloat(CostKey(), 1.f);
}

void StartingUpgradeArea::OnEnable() {
    CheckPurchase();
    DanfelEventHandler::OnGameCoinChanged.Add(this, &StartingUpgradeArea::CheckPurchase);
    // Pending coins count for a spend too: a change that no coin display
    // commits yet must re-check the button as well.
    DanfelEventHandler::OnUpdateCoinText.Add(this, &StartingUpgradeArea::CheckPurchase);
    if (myUpgradeButton) myUpgradeButton->onClick.AddListener(this, &StartingUpgradeArea::OnClickMe);
    InitUpgradeArea();
}

void StartingUpgradeArea::OnDisable() {
    DanfelEventHandler::OnGameCoinChanged.Remove(this, &StartingUpgradeArea::CheckPurchase);
    DanfelEventHandler::OnUpdateCoinText.Remove(this, &StartingUpgradeArea::CheckPurchase);
    if (myUpgradeButton) myUpgradeButton->onClick.RemoveListener(this, &StartingUpgradeArea::OnClickMe);
}

int StartingUpgradeArea::GetUpgradeLevel() const { return SettingsStore::Instance().GetInt(LevelKey(), 0); }

float StartingUpgradeArea::GetCostFactor() const { return SettingsStore::Instance().GetFloat(CostKey(), 0.f); }

float StartingUpgradeArea::Price() const { return GetCostFactor() * static_cast<float>(upgradeArea.startingCost); }

int StartingUpgradeArea::RoundedPrice() const { return math::RoundToEven(Price()); }

bool StartingUpgradeArea::CanSpend(int price) {
    // The spend's own rule: coins not yet committed count too, so two spends
    // before a commit never take the balance below zero.
    return price >= 0 && GamePrefs::GameCoin() + GamePrefs::CollectedCoin() >= price;
}

void StartingUpgradeArea::CheckPurchase() {
    // The button shows buyable exactly when the purchase's spend (the shown,
    // rounded price) would go through: a button that looks buyable and is
    // refused, or looks locked and would succeed, misleads the player.
    const bool affordable = CanSpend(RoundedPrice());
    if (notEnoughMoneyImage) notEnoughMoneyImage->SetActive(!affordable);
    if (myUpgradeButton) myUpgradeButton->SetInteractable(affordable);
}

void StartingUpgradeArea::InitUpgradeArea() {
    if (upgradeImage) upgradeImage->SetSprite(upgradeArea.upgradeImage.get());
    if (upgradeNameText) upgradeNameText->SetText(upgradeArea.upgradeName);
    if (costText) costText->SetText(std::to_string(RoundedPrice()));
    if (currentUpgradeNoText) currentUpgradeNoText->SetText(std::to_string(GetUpgradeLevel()));
}

void StartingUpgradeArea::OnClickMe() {
    if (!upgradeNameText || upgradeNameText->text() != upgradeArea.upgradeName) return;
    if (!Central::SpendIncome(RoundedPrice())) return;
    DanfelHub::Haptic::Selection();
    auto& store = SettingsStore::Instance();
    int level = GetUpgradeLevel() + 1;
    store.SetInt(LevelKey(), level);
    store.SetFloat(CostKey(), GetCostFactor() * upgradeArea.upgradeCostMultipier);
    InitUpgradeArea();
    // The coin commit re-checked against the old price; the new one decides now.
    CheckPurchase();
    DanfelHub::StartUpgrades::OnUpgradePurchased.Raise(DTO{upgradeArea.upgradeName, level});
}
