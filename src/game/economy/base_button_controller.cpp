/*
 * Turns a click on its object's button into a haptic tick and then the OnClick event, which is
 * static: its listeners are not told which controller raised it.
 */
#include "game/economy/base_button_controller.h"

#include "game/extras/haptic.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/ui/button.h"

REGISTER_COMPONENT(BaseButtonController);

void BaseButtonController::Awake() {
    auto* button = GetComponent<Button>();
    if (!button) {
        Log::Error("BaseButtonController on '" + sceneObject()->name() + "' has no Button to open the shop from");
        return;
    }
    button->onClick.AddListener(this, &BaseButtonController::SpawnPlayer);
}

// The button is looked up again because no pointer to it is kept, and it may be missing.
void BaseButtonController::OnDestroy() {
    if (auto* button = GetComponent<Button>()) button->onClick.RemoveListener(this, &BaseButtonController::SpawnPlayer);
}

void BaseButtonController::SpawnPlayer() {
    DanfelHub::Haptic::Selection();
    OnClick.Raise();
}
