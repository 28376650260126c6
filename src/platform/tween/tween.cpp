/*
 * Forwards each call on a handle to the TweenState it shares with the tween system. Setters and
 * Pause/Play go through Live(), so on an empty handle or an ended tween they fall through and
 * still return the handle for chaining. Kill, Elapsed and target read the state directly and so
 * also see ended tweens.
 */
#include "platform/tween/tween.h"

Tween& Tween::SetEase(Ease ease) {
    if (auto* s = Live()) s->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // A tween already under way has no delay left to change.
    if (auto* s = Live(); s && !s->started) s->delay = seconds > 0.f ? seconds : 0.f;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Begin hands this flag to the driver once, so it is fixed from then on.
    if (auto* s = Live(); s && !s->started) s->relative = relative;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* s = Live()) {
        // Zero would make a total duration of 0, so it counts as one run; -5 is stored as -1.
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (auto* s = Live()) s->unscaledTime = unscaledTime;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (auto* s = Live()) s->SetTarget(target);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* s = Live()) s->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* s = Live()) s->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (_state) _state->Kill(complete);
}

void Tween::Pause() {
    if (auto* s = Live()) s->paused = true;
}

void Tween::Play() {
    if (auto* s = Live()) s->paused = false;
}

bool Tween::IsActive() const { return Live() != nullptr; }

bool Tween::IsPlaying() const {
    auto* s = Live();
    return s && !s->paused;
}

// Stays readable after the end: a 0.5 s tween with 3 loops that ran out gives 1.5.
float Tween::Elapsed() const { return _state ? static_cast<float>(_state->position) : 0.f; }

Object* Tween::target() const {
    return _state && _state->hasTarget && !_state->targetLife.expired() ? _state->target : nullptr;
}
