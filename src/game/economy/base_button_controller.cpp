/*
 * Answers a button click with a selection haptic, then raises the static OnClick for its
 * listeners.
 */
#include "game/economy/base_button_controller.h"

#include "game/extras/haptic.h"
#include "platform/object/component_registry.h"

REGISTER_COMPONENT(BaseButtonController);

void BaseButtonController::SpawnPlayer() {
    DanfelHub::Haptic::Selection();
    OnClick.Raise();
}
