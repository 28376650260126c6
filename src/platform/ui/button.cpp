/*
 * Turns the pointer calls of the UI event system into press, click and refusal events. Enabling
 * registers the button with that system; a press sets a flag that the release must find still set
 * to count as a click.
 */
#include "platform/ui/button.h"

#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/loop/engine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_event_system.h"

REGISTER_COMPONENT(Button);

void Button::Awake() {
    if (!_targetGraphic) _targetGraphic.Reset(GetComponent<Graphic>());
}

void Button::OnEnable() { Engine::Current().Module<UiEventSystem>().AddButton(this); }

void Button::OnDisable() {
    _pressed = false;
    if (UiEventSystem* ui = UiEventSystem::Find()) ui->RemoveButton(this);
}

void Button::SetInteractable(bool on) {
    _interactable = on;
    // Switching off and on again mid-press therefore yields no click on release.
    if (!on) _pressed = false;
}

Color Button::tint() const {
    if (!IsInteractable()) return _disabledColor;
    return _pressed ? _pressedColor : _normalColor;
}

void Button::PointerPressed() {
    if (!IsInteractable()) {
        // A disabled or inactive button ignores the press silently.
        if (isActiveAndEnabled()) OnRefusedPress.Raise(this);
        return;
    }
    _pressed = true;
    onPress.Invoke();
}

void Button::PointerReleased(bool click) {
    // Read before the reset, so listeners already see the button as released.
    bool wasPressed = _pressed;
    _pressed = false;
    if (click && wasPressed && IsInteractable()) {
        onClick.Invoke();
        OnAnyClicked.Raise(this);
    }
}
