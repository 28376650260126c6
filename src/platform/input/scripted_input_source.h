#pragma once
#include <cstdint>
#include <vector>

#include "platform/input/input_source.h"

// Input written ahead of time, for tests and the headless host. Each queued
// event goes to a frame: the next frame that runs (the default), a number of
// frames after it, or the first frame whose unscaled time has reached a
// moment. Events due in the same frame keep the order they were queued in;
// the input system moves a pointer up that would share a frame with its
// down (or a key up with its down) to the frame after.
class ScriptedInputSource : public InputSource {
public:
    // framesLater 0 = the next frame that runs, 1 = the one after, ...
    void Queue(InputEvent event, int framesLater = 0);
    void QueueAtTime(double unscaledTime, InputEvent event);

    void QueueDown(Vec2 pixels, int framesLater = 0) { Queue(InputEvent::Down(pixels), framesLater); }
    void QueueMove(Vec2 pixels, int framesLater = 0) { Queue(InputEvent::Move(pixels), framesLater); }
    void QueueUp(int framesLater = 0) { Queue(InputEvent::Up(), framesLater); }
    // Down in the next frame, up in the one after.
    void QueueTap(Vec2 pixels, int framesLater = 0);
    // Key down in the next frame, up in the one after.
    void QueueKey(Key key, int framesLater = 0);
    // Pointer moves from `from` to `to`, one step a frame over `frames`
    // frames; the last frame lands exactly on `to`.
    void QueueMovePath(Vec2 from, Vec2 to, int frames, int framesLater = 0);

    size_t pendingCount() const { return _entries.size(); }
    void Clear() { _entries.clear(); }

    std::vector<InputEvent> TakeEvents() override;

    // Script points are in units of the 1080 x 1920 reference canvas with
    // (0, 0) at the TOP-left; input positions are screen pixels from the
    // BOTTOM-left. This converts the former to the latter for the current
    // screen size.
    static Vec2 ReferenceToPixels(Vec2 referencePoint);

private:
    struct Entry {
        InputEvent event;
        int framesLeft = 0;
        bool timed = false;
        double time = 0;
        uint64_t order = 0;
    };
    std::vector<Entry> _entries;
    uint64_t _nextOrder = 0;
};
