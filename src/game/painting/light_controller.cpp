/*
 * Swaps two light objects when the player enters or leaves the shop. The handlers are bound only
 * while the component is enabled, so a shop event that arrives while it is disabled leaves the
 * lights as they were.
 */
#include "game/painting/light_controller.h"

#include "game/economy/shop_manager.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

REGISTER_COMPONENT(LightController);

void LightController::OnEnable() {
    ShopManager::OnEnterShop.Add(this, &LightController::OpenGameLight);
    ShopManager::OnExitShop.Add(this, &LightController::OpenLevelLight);
}

void LightController::OnDisable() {
    ShopManager::OnEnterShop.Remove(this, &LightController::OpenGameLight);
    ShopManager::OnExitShop.Remove(this, &LightController::OpenLevelLight);
}

void LightController::OpenGameLight() {
    // Each light is checked separately, so a missing one does not stop the other from switching.
    if (_levelLight) _levelLight->SetActive(false);
    if (_gameLight) _gameLight->SetActive(true);
}

void LightController::OpenLevelLight() {
    if (_gameLight) _gameLight->SetActive(false);
    if (_levelLight) _levelLight->SetActive(true);
}
