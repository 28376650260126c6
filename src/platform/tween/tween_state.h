#pragma once
#include <functional>
#include <memory>

#include "platform/object/life_token.h"
#include "platform/tween/easing.h"
#include "platform/tween/tween_driver.h"

class Object;

enum class LoopType {
    Restart,      // each loop runs from the start again
    Yoyo,         // every other loop runs backwards
    Incremental,  // each loop continues from the previous loop's end
};

// One running tween: timing, callbacks and the driver that writes values.
// Shared between the tween system and the handles the game holds, so a
// handle to a finished tween stays safe to use.
struct TweenState {
    std::unique_ptr<TweenDriver> driver;

    Object* target = nullptr;
    LifeToken targetLife;
    bool hasTarget = false;

    float duration = 0.f;
    float delay = 0.f;
    Ease ease = kDefaultEase;
    bool relative = false;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool unscaledTime = false;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    double delayElapsed = 0;
    double position = 0;  // seconds into the loops, delay excluded
    bool started = false;
    bool paused = false;
    bool finished = false;  // completed, killed or dropped with its target

    void SetTarget(Object* object);
    bool TargetAlive() const { return !hasTarget || !targetLife.expired(); }
    bool live() const { return !finished && TargetAlive(); }

    // Moves the tween on by dt seconds of its own clock.
    void Advance(float dt);
    // Ends the tween. With complete, it first jumps to its final value and
    // calls OnUpdate and OnComplete (unless its target is gone).
    void Kill(bool complete);

private:
    void Begin();
    void ApplyAt(double seconds, bool atEnd);
    double TotalDuration() const;
};
