/*
 * Ties the store screen's visibility to two static button events for as long as this component is
 * enabled. An unset _storeUI makes both handlers do nothing.
 */
#include "game/economy/store_screen_opener.h"

#include "game/economy/store_button_controller.h"
#include "game/economy/store_ui_controller.h"
#include "platform/object/component_registry.h"

REGISTER_COMPONENT(StoreScreenOpener);

void StoreScreenOpener::OnEnable() {
    StoreButtonController::OnClickStoreButton.Add(this, &StoreScreenOpener::OpenStoreUI);
    StoreUIController::OnClickBackButton.Add(this, &StoreScreenOpener::CloseStoreUI);
}

// Mirrors OnEnable: a handler left on these static events could be called after the component is
// gone.
void StoreScreenOpener::OnDisable() {
    StoreButtonController::OnClickStoreButton.Remove(this, &StoreScreenOpener::OpenStoreUI);
    StoreUIController::OnClickBackButton.Remove(this, &StoreScreenOpener::CloseStoreUI);
}

void StoreScreenOpener::OpenStoreUI() {
    if (_storeUI) _storeUI->SetActive(true);
}

void StoreScreenOpener::CloseStoreUI() {
    if (_storeUI) _storeUI->SetActive(false);
}
