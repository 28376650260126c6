#pragma once
#include <functional>
#include <memory>

#include "platform/tween/easing.h"
#include "platform/tween/tween_state.h"

class Object;

// A handle to a tween made by one of the Tween* builders. Copies share the
// tween. An empty handle, or one whose tween has finished, been killed or
// lost its target, is safe to use: setters and Kill do nothing, IsActive is
// false. Setters return the handle so they chain:
//   TweenMove(t, end, 0.4f).SetEase(Ease::InBack).OnComplete([] { ... });
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : _state(std::move(state)) {}

    Tween& SetEase(Ease ease);
    // Seconds before the tween starts; its start value is read after them.
    Tween& SetDelay(float seconds);
    // The end value is added to the start value.
    Tween& SetRelative(bool relative = true);
    // loops: how many times it runs (-1: forever).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on unscaled time, so a time scale of 0 does not stop it.
    Tween& SetUpdate(bool unscaledTime);
    // The tween dies with this object (builders set it to what they animate).
    Tween& SetTarget(Object* target);
    // After every value written.
    Tween& OnUpdate(std::function<void()> callback);
    // Once, after the last loop (not for killed tweens unless completed).
    Tween& OnComplete(std::function<void()> callback);

    // Stops it; with complete, jumps to the end value and calls OnComplete.
    void Kill(bool complete = false);
    void Pause();
    void Play();

    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds played, the delay excluded, all loops included.
    float Elapsed() const;
    float Duration() const { return _state ? _state->duration : 0.f; }
    // What it animates, or null once that is gone.
    Object* target() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween& other) const { return _state == other._state; }

private:
    TweenState* Live() const { return _state && _state->live() ? _state.get() : nullptr; }

    std::shared_ptr<TweenState> _state;
};
