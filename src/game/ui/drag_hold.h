#pragma once
#include "platform/math/math.h"
#include "platform/object/object.h"

class Image;
class Transform;

// The finger's gesture on a wall tool (the brush, the tape machine): a press
// grabs the tool, the drag moves it inside its rectangle, and holding it
// still long enough fills the loading bar and lets the tool go down. The
// tool decides what going down means; this keeps the grab, the drag and the
// hold timer the same for every tool that has them.
class DragHold {
public:
    static constexpr float kStillSpeed = 2.2f;      // hold-timer rate while still
    static constexpr float kStillDistance = 0.03f;  // moved less than this: still

    // The tool at rest, before any press: where the still test starts from.
    void Rest(const Vec3& rig) { _lastTimerPos = rig; }
    // A press starts the still test afresh: the finger has not moved yet, and
    // what the tool did before the press must not shift when the bar starts
    // filling by a frame rate's worth of sampling.
    void Grab(const Vec3& rig);
    // Moves the tool by this frame's drag, divided into the tool's feel, and
    // keeps it inside its borders.
    static void Drag(Transform& tool, float divisor, const Vec2& min, const Vec2& max);
    // Once a frame while held: a tool that stayed near its last sample keeps
    // the timer running, one that moved stops it.
    void Watch(const Vec3& rig);
    // Takes a new still sample when one is due on the game clock.
    void Sample(const Vec3& rig, float frameTime);

    // One frame of the hold timer towards `delay`, shown on `bar`. When it
    // passes the delay this frame, returns how long ago it did (the tool's
    // own timers count from that moment, not from a frame boundary that
    // comes later the longer the frames are); 0 otherwise.
    float Tick(float delay, const Ref<Image>& bar, float frameTime);
    bool Held(float delay) const { return _passingTime >= delay; }
    // A release: the timer and the bar start from empty on the next press.
    void Release(const Ref<Image>& bar);

    float passingTime() const { return _passingTime; }

private:
    float _passingTime = 0.f;
    Vec3 _lastTimerPos{0.f};
    float _timerSpeed = 0.f;
    float _timerForFill = 0.f;
};
