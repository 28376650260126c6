/*
 * Gives haptic feedback for a tap, then passes it on through a static event.
 */
#include "game/economy/store_button_controller.h"

#include "game/extras/haptic.h"
#include "platform/object/component_registry.h"

REGISTER_COMPONENT(StoreButtonController);

void StoreButtonController::InvokeEvent() {
    DanfelHub::Haptic::Selection();
    OnClickStoreButton.Raise();
}
