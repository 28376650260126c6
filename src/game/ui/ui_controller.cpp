/*
 * Switches between the level-start, level, shop and store screens. Level start is the hub: shop
 * and store open from it and return to it, and the start of gameplay replaces it with the level
 * screen. Events drive these switches while the component is enabled, and each goes through Swap.
 */
#include "game/ui/ui_controller.h"

#include "game/economy/shop_manager.h"
#include "game/economy/store_button_controller.h"
#include "game/economy/store_ui_controller.h"
#include "game/level/gameplay_mode_manager.h"
#include "game/util/set_active_if_set.h"
#include "platform/object/component_registry.h"

REGISTER_COMPONENT(UIController);

void UIController::OnEnable() {
    Gameplay::GameplayModeManager::OnStartGameplay.Add(this, &UIController::CloseLevelStartUI);
    ShopManager::OnEnterShop.Add(this, &UIController::OpenShopUI);
    ShopManager::OnExitShop.Add(this, &UIController::CloseShopUI);
    StoreButtonController::OnClickStoreButton.Add(this, &UIController::OpenStoreUI);
    StoreUIController::OnClickBackButton.Add(this, &UIController::CloseStoreUI);
}

void UIController::OnDisable() {
    // Mirrors OnEnable pair for pair: a subscription added there needs its removal here, or it
    // would outlast the disable and be added again on the next enable.
    Gameplay::GameplayModeManager::OnStartGameplay.Remove(this, &UIController::CloseLevelStartUI);
    ShopManager::OnEnterShop.Remove(this, &UIController::OpenShopUI);
    ShopManager::OnExitShop.Remove(this, &UIController::CloseShopUI);
    StoreButtonController::OnClickStoreButton.Remove(this, &UIController::OpenStoreUI);
    StoreUIController::OnClickBackButton.Remove(this, &UIController::CloseStoreUI);
}

// Does not check which screen is showing; the caller must name the right one to hide.
void UIController::Swap(const Ref<SceneObject>& hide, const Ref<SceneObject>& show) {
    // Hidden first: a screen that wakes on showing finds the other gone.
    SetActiveIfSet(hide, false);
    SetActiveIfSet(show, true);
}

// None of the events subscribed in OnEnable leads here, so going back from the level screen takes
// a direct call.
void UIController::OpenLevelStartUI() { Swap(_levelUI, _levelStartUI); }
void UIController::CloseLevelStartUI() { Swap(_levelStartUI, _levelUI); }
void UIController::OpenShopUI() { Swap(_levelStartUI, _shopUI); }
void UIController::CloseShopUI() { Swap(_shopUI, _levelStartUI); }
void UIController::OpenStoreUI() { Swap(_levelStartUI, _storeUI); }
void UIController::CloseStoreUI() { Swap(_storeUI, _levelStartUI); }
