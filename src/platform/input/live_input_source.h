#pragma once
#include <vector>

#include "platform/input/input_source.h"

// Fed by the window as events arrive; the input system drains it at the
// start of each frame. The first finger down acts as the pointer, so a
// touch screen and a mouse read the same; further fingers are ignored.
class LiveInputSource : public InputSource {
public:
    void PointerDown(Vec2 pixels) { _events.push_back(InputEvent::Down(pixels)); }
    void PointerMove(Vec2 pixels) { _events.push_back(InputEvent::Move(pixels)); }
    void PointerUp(Vec2 pixels) { _events.push_back(InputEvent::Up(pixels)); }
    void KeyDown(Key key) { _events.push_back(InputEvent::KeyPress(key)); }
    void KeyUp(Key key) { _events.push_back(InputEvent::KeyRelease(key)); }

    void TouchDown(long fingerId, Vec2 pixels);
    void TouchMove(long fingerId, Vec2 pixels);
    void TouchUp(long fingerId, Vec2 pixels);

    std::vector<InputEvent> TakeEvents() override;

private:
    std::vector<InputEvent> _events;
    bool _fingerDown = false;
    long _finger = 0;
};
