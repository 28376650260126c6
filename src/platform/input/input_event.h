#pragma once
#include "platform/input/key.h"
#include "platform/math/math.h"

// One raw happening from a source: the pointer (mouse button 0 or the first
// touch) going down, moving or going up, or a key going down or up.
// Positions are screen pixels with y counted from the BOTTOM of the screen.
struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
    Type type = Type::PointerMove;
    Vec2 position{0.f};  // pointer events
    Key key = Key::None;  // key events
    bool hasPosition = true;  // an up without a position leaves the pointer where it was

    static InputEvent Down(Vec2 p) { return {Type::PointerDown, p, Key::None, true}; }
    static InputEvent Move(Vec2 p) { return {Type::PointerMove, p, Key::None, true}; }
    static InputEvent Up() { return {Type::PointerUp, Vec2(0.f), Key::None, false}; }
    static InputEvent Up(Vec2 p) { return {Type::PointerUp, p, Key::None, true}; }
    static InputEvent KeyPress(Key k) { return {Type::KeyDown, Vec2(0.f), k, false}; }
    static InputEvent KeyRelease(Key k) { return {Type::KeyUp, Vec2(0.f), k, false}; }

    bool isPointer() const { return type == Type::PointerDown || type == Type::PointerMove || type == Type::PointerUp; }
};
