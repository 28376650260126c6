/*
 * Turns a stream of raw events into one stable input state per frame. Latch clears the one-frame
 * flags, moves the source's new events behind those still pending, and feeds them to Apply until
 * one has to wait. Joysticks are processed after that, since they read the pointer state just
 * latched. Axis then answers from the sticks first and the arrow keys second.
 */
#include "platform/input/input_system.h"

#include <algorithm>

#include "platform/input/joystick.h"
#include "platform/input/live_input_source.h"
#include "platform/input/scripted_input_source.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"

InputSystem::InputSystem() : _source(std::make_unique<LiveInputSource>()) {}
InputSystem::~InputSystem() = default;

InputSystem& InputSystem::Current() { return Engine::Current().Module<InputSystem>(); }

void InputSystem::SetSource(std::unique_ptr<InputSource> source) {
    // A null source brings back a live one, so _source is never empty when Latch uses it.
    _source = source ? std::move(source) : std::make_unique<LiveInputSource>();
}

ScriptedInputSource& InputSystem::Scripted() {
    if (auto* s = dynamic_cast<ScriptedInputSource*>(_source.get())) return *s;
    auto scripted = std::make_unique<ScriptedInputSource>();
    auto* raw = scripted.get();
    _source = std::move(scripted);
    return *raw;
}

void InputSystem::Latch() {
    Engine* engine = Engine::CurrentOrNull();
    uint64_t frame = engine ? engine->clock().frameCount : 0;
    // _latchedFrame starts at UINT64_MAX, so frame 0 is latched too.
    if (frame == _latchedFrame) return;
    _latchedFrame = frame;

    _down = _up = false;
    for (auto& k : _keys) k.down = k.up = k.changed = false;

    for (auto& e : _source->TakeEvents()) _pending.push_back(e);
    bool pointerChanged = false;
    while (!_pending.empty()) {
        // If down, move and up arrive together, this frame takes the down and stops at the move;
        // the next frame takes the move and the up.
        if (!Apply(_pending.front(), pointerChanged)) break;  // the rest keeps its order for the next frame
        _pending.pop_front();
    }

    // Walks a copy and checks each stick against the real list, so a stick added or removed during
    // the loop neither breaks the iteration nor gets called after its removal.
    auto sticks = _joysticks;
    for (Joystick* j : sticks)
        if (std::find(_joysticks.begin(), _joysticks.end(), j) != _joysticks.end()) j->Process(*this);
}

bool InputSystem::Apply(const InputEvent& e, bool& pointerChanged) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::PointerMove:
            // The frame a finger goes down reports where it went down: a
            // move that came in the same frame waits for the next one, or a
            // slow frame rate would swallow the start of every drag (the
            // stick's centre, a tool's first delta).
            if (_down) return false;
            _position = e.position;
            return true;
        case T::PointerDown:
            if (_held) {  // a second down without an up: only the position counts
                _position = e.position;
                return true;
            }
            // The pointer already went up in this frame. Taking the new down as well would show
            // both flags at once.
            if (pointerChanged) return false;
            _held = _down = pointerChanged = true;
            _position = e.position;
            return true;
        case T::PointerUp:
            if (!_held) {
                // An up with no down before it raises no flag, but still moves the pointer if it
                // carries a position.
                if (e.hasPosition) _position = e.position;
                return true;
            }
            if (pointerChanged) return false;
            _held = false;
            _up = pointerChanged = true;
            if (e.hasPosition) _position = e.position;
            return true;
        case T::KeyDown:
        case T::KeyUp: {
            if (e.key == Key::None) return true;
            KeyState& k = _keys[Index(e.key)];
            bool press = e.type == T::KeyDown;
            if (k.held == press) return true;  // repeat or stray release
            // One change per key and frame. A second one holds back the events behind it too,
            // which keeps their order across keys and pointer.
            if (k.changed) return false;
            k.changed = true;
            k.held = press;
            (press ? k.down : k.up) = true;
            return true;
        }
    }
    return true;
}

float InputSystem::Axis(std::string_view name) {
    int axis = name == "Horizontal" ? 0 : name == "Vertical" ? 1 : -1;
    if (axis < 0) {
        // insert succeeds only the first time a name is seen, so code that polls a wrong axis
        // every frame logs one error.
        if (_unknownAxes.insert(std::string(name)).second)
            Log::Error("Input axis '" + std::string(name) + "' is not set up; it reads 0");
        return 0.f;
    }
    // The stick added last wins if it is deflected. Both axes come from that same stick: at (0,
    // 0.5) Horizontal reads 0 even while an arrow key is held.
    for (auto it = _joysticks.rbegin(); it != _joysticks.rend(); ++it) {
        Vec2 v = (*it)->axes();
        if (v.x != 0.f || v.y != 0.f) return axis == 0 ? v.x : v.y;
    }
    if (axis == 0) return (keyHeld(Key::RightArrow) ? 1.f : 0.f) - (keyHeld(Key::LeftArrow) ? 1.f : 0.f);
    return (keyHeld(Key::UpArrow) ? 1.f : 0.f) - (keyHeld(Key::DownArrow) ? 1.f : 0.f);
}

void InputSystem::AddJoystick(Joystick* joystick) {
    if (std::find(_joysticks.begin(), _joysticks.end(), joystick) == _joysticks.end()) _joysticks.push_back(joystick);
}

void InputSystem::RemoveJoystick(Joystick* joystick) {
    _joysticks.erase(std::remove(_joysticks.begin(), _joysticks.end(), joystick), _joysticks.end());
}
