/*
 * Turns the latched pointer into a stick deflection, in the order start, end, measure. The
 * component adds itself to the input system while enabled, which then calls Process once per
 * latched frame.
 */
#include "platform/input/joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input_system.h"
#include "platform/loop/engine.h"
#include "platform/object/component_registry.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/ui_event_system.h"

REGISTER_COMPONENT(Joystick);

float Joystick::radiusPixels() const {
    return std::max(_radius, 1e-3f) * CanvasScaleFactor(Screen::width(), Screen::height());
}

void Joystick::OnEnable() { Engine::Current().Module<InputSystem>().AddJoystick(this); }

void Joystick::OnDisable() {
    // Looks the engine and module up without requiring either, so disabling also works when they
    // are gone.
    if (Engine* e = Engine::CurrentOrNull())
        if (auto* input = e->FindModule<InputSystem>()) input->RemoveJoystick(this);
    _dragging = false;
    _axes = Vec2(0.f);
}

void Joystick::Process(const InputSystem& input) {
    Vec2 p = input.pointerPosition();
    if (input.pointerDown() && !UiEventSystem::PointerOverUI(p)) {
        _dragging = true;
        _origin = _knob = p;
    }
    if (!_dragging || !input.pointerHeld()) {
        _dragging = false;
        _axes = Vec2(0.f);
        return;
    }
    float r = radiusPixels();
    Vec2 offset = (p - _origin) / r;
    float length = glm::length(offset);
    // Beyond the radius only the direction counts, and the knob stays on the rim.
    if (length > 1.f) offset /= length, length = 1.f;
    _knob = _origin + offset * r;
    // Outside the dead zone the offset is not rescaled: with 0.2, a pull of 0.3 reads 0.3.
    _axes = length <= _deadZone ? Vec2(0.f) : offset;
}
