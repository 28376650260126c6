#include "platform/input/input.h"

#include "platform/input/input_system.h"
#include "platform/loop/engine.h"

namespace {
// Outside a frame the state of the last frame is read as it stands; inside
// one, the first reader latches the frame if the module's hook has not yet.
InputSystem* System() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    InputSystem& system = engine->Module<InputSystem>();
    if (engine->insideFrame()) system.Latch();
    return &system;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
    auto* s = System();
    return button == 0 && s && s->pointerDown();
}
bool Input::GetMouseButton(int button) {
    auto* s = System();
    return button == 0 && s && s->pointerHeld();
}
bool Input::GetMouseButtonUp(int button) {
    auto* s = System();
    return button == 0 && s && s->pointerUp();
}
Vec3 Input::mousePosition() {
    auto* s = System();
    if (!s) return Vec3(0.f);
    Vec2 p = s->pointerPosition();
    return {p.x, p.y, 0.f};
}
bool Input::GetKeyDown(Key key) {
    auto* s = System();
    return s && s->keyDown(key);
}
bool Input::GetKey(Key key) {
    auto* s = System();
    return s && s->keyHeld(key);
}
bool Input::GetKeyUp(Key key) {
    auto* s = System();
    return s && s->keyUp(key);
}
float Input::GetAxis(std::string_view axisName) {
    auto* s = System();
    return s ? s->Axis(axisName) : 0.f;
}
