#pragma once
#include <array>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_source.h"
#include "platform/loop/engine_module.h"

class Joystick;
class ScriptedInputSource;

// The engine's input for one frame. Its Input() hook, first in the frame,
// drains the source and latches the state every later phase reads: held
// flags, and down/up flags that are true for exactly one frame. A pointer
// down and up never share a frame, nor do a key's down and up: the later one
// (and every event after it) waits for the next frame, so a quick tap is
// always seen as held for at least one frame.
//
// Pointer positions are screen pixels with y from the BOTTOM of the screen,
// as the engine's screen points are everywhere.
class InputSystem : public EngineModule {
public:
    InputSystem();
    ~InputSystem() override;

    static InputSystem& Current();

    void SetSource(std::unique_ptr<InputSource> source);
    InputSource& source() { return *_source; }
    // The current source if it is scripted; otherwise installs a fresh
    // scripted source (tests and the headless host drive input through it).
    ScriptedInputSource& Scripted();

    // Latches this frame once; later calls in the same frame do nothing.
    void Latch();
    void Input() override { Latch(); }

    bool pointerHeld() const { return _held; }
    bool pointerDown() const { return _down; }
    bool pointerUp() const { return _up; }
    Vec2 pointerPosition() const { return _position; }

    bool keyHeld(Key k) const { return _keys[Index(k)].held; }
    bool keyDown(Key k) const { return _keys[Index(k)].down; }
    bool keyUp(Key k) const { return _keys[Index(k)].up; }

    // "Horizontal" and "Vertical": the on-screen joystick's deflection, or
    // the arrow keys when the stick is at rest, in -1..1.
    float Axis(std::string_view name);

    // Joysticks are read right after the latch, so every Update of the frame
    // sees the same stick.
    void AddJoystick(Joystick* joystick);
    void RemoveJoystick(Joystick* joystick);

private:
    struct KeyState {
        bool held = false, down = false, up = false, changed = false;
    };
    static size_t Index(Key k) { return static_cast<size_t>(k) < static_cast<size_t>(Key::Count) ? static_cast<size_t>(k) : 0; }
    // False when the event must wait for the next frame.
    bool Apply(const InputEvent& e, bool& pointerChanged);

    std::unique_ptr<InputSource> _source;
    std::deque<InputEvent> _pending;
    uint64_t _latchedFrame = UINT64_MAX;
    bool _held = false, _down = false, _up = false;
    Vec2 _position{0.f};
    std::array<KeyState, static_cast<size_t>(Key::Count)> _keys{};
    std::vector<Joystick*> _joysticks;
    std::set<std::string, std::less<>> _unknownAxes;
};
