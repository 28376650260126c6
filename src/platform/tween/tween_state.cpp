#include "platform/tween/tween_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/object/object.h"

namespace {
// Frame steps are floats: 50 steps of 0.02 s sum to a hair under a second.
// A tween that is this close to its end has reached it.
constexpr double kTimeEpsilon = 1e-5;

void Call(const std::function<void()>& callback) {
    // A copy, so a callback may replace or drop itself while it runs.
    if (!callback) return;
    auto copy = callback;
    copy();
}
}  // namespace

void TweenState::SetTarget(Object* object) {
    target = object;
    hasTarget = object != nullptr;
    targetLife = object ? object->lifeToken() : LifeToken();
}

double TweenState::TotalDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration) * loops;
}

void TweenState::Begin() {
    started = true;
    if (driver) driver->Begin(relative);
}

void TweenState::ApplyAt(double seconds, bool atEnd) {
    if (!driver) return;
    int loop = 0;
    float t = 1.f;
    if (atEnd) {
        loop = loops < 0 ? 0 : loops - 1;
    } else if (duration > 0.f) {
        loop = static_cast<int>(std::floor(seconds / duration));
        t = static_cast<float>((seconds - static_cast<double>(loop) * duration) / duration);
        if (t > 1.f) t = 1.f;
    }
    if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1.f - t;
    int cycle = loopType == LoopType::Incremental ? loop : 0;
    driver->Apply(t, ease, cycle);
}

void TweenState::Advance(float dt) {
    if (finished) return;
    if (!TargetAlive()) {
        // Its target is gone: drop it without a word, never calling into the dead object.
        finished = true;
        return;
    }
    if (paused) return;

    double step = dt;
    if (!started) {
        delayElapsed += step;
        if (delayElapsed + kTimeEpsilon < delay) return;
        // The start value is read now, when the delay is over, not at creation.
        step = std::max(0.0, delayElapsed - delay);
        Begin();
        if (finished || !TargetAlive()) return;
    }

    position += step;
    double total = TotalDuration();
    bool done = loops >= 0 && position + kTimeEpsilon >= total;
    if (done) position = total;
    if (duration <= 0.f && loops < 0) position = 0;

    ApplyAt(position, done);
    Call(onUpdate);
    if (finished || !done) return;
    finished = true;
    if (TargetAlive()) Call(onComplete);
}

void TweenState::Kill(bool complete) {
    if (finished) return;
    finished = true;
    if (!complete || !TargetAlive()) return;
    if (!started) Begin();
    position = loops < 0 ? duration : TotalDuration();
    ApplyAt(position, true);
    Call(onUpdate);
    if (TargetAlive()) Call(onComplete);
}
