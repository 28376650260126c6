#include "platform/tween/tween_system.h"

#include <algorithm>

#include "platform/loop/engine.h"

namespace {
bool IsTweenOf(const TweenState& s, const Object* target) {
    return target && s.hasTarget && s.target == target && s.live();
}
}  // namespace

Tween TweenSystem::Start(std::unique_ptr<TweenDriver> driver, float duration, Object* target) {
    auto state = std::make_shared<TweenState>();
    state->driver = std::move(driver);
    state->duration = duration > 0.f ? duration : 0.f;
    state->SetTarget(target);
    _tweens.push_back(state);
    return Tween(state);
}

void TweenSystem::Tweens() {
    const Clock& clock = Engine::Current().clock();
    // Tweens created by callbacks during this pass start on the next frame;
    // the list may grow meanwhile, so walk by index over copies.
    size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenState> s = _tweens[i];
        s->Advance(s->unscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
    }
    std::erase_if(_tweens, [](const std::shared_ptr<TweenState>& s) { return !s->live(); });
}

int TweenSystem::Kill(const Object* target, bool complete) {
    // A copy: completion callbacks may start or kill other tweens.
    auto snapshot = _tweens;
    int killed = 0;
    for (auto& s : snapshot) {
        if (!IsTweenOf(*s, target)) continue;
        s->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenSystem::activeCount() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [](auto& s) { return s->live(); }));
}

int TweenSystem::activeCount(const Object* target) const {
    return static_cast<int>(
        std::count_if(_tweens.begin(), _tweens.end(), [target](auto& s) { return IsTweenOf(*s, target); }));
}

void TweenSystem::Shutdown() {
    // The engine is going away with every object: no callbacks any more, and
    // handles kept elsewhere read as inactive.
    for (auto& s : _tweens) s->finished = true;
    _tweens.clear();
}

Tween StartTween(std::unique_ptr<TweenDriver> driver, float duration, Object* target) {
    return Engine::Current().Module<TweenSystem>().Start(std::move(driver), duration, target);
}

int KillTweens(const Object* target, bool complete) { return Engine::Current().Module<TweenSystem>().Kill(target, complete); }

int TweenCount() { return Engine::Current().Module<TweenSystem>().activeCount(); }

int TweenCount(const Object* target) { return Engine::Current().Module<TweenSystem>().activeCount(target); }
