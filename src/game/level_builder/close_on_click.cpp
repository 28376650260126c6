/*
 * Hides a target object when the button on its own object is clicked, adding the listener in Awake
 * and taking it off in OnDestroy.
 */
#include "game/level_builder/close_on_click.h"

#include "platform/object/component_registry.h"
#include "platform/ui/button.h"

REGISTER_COMPONENT(CloseOnClick);

void CloseOnClick::Awake() {
    if (auto* button = GetComponent<Button>()) button->onClick.AddListener(this, &CloseOnClick::Close);
}

void CloseOnClick::OnDestroy() {
    if (auto* button = GetComponent<Button>()) button->onClick.RemoveListener(this, &CloseOnClick::Close);
}

void CloseOnClick::Close() {
    if (_target) _target->SetActive(false);
}
