#pragma once
#include <memory>
#include <vector>

#include "platform/loop/engine_module.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_driver.h"

class Object;

// The engine's tween facility: advances every live tween once per frame,
// after delayed calls and before LateUpdate. Reached through
// Engine::Current().Module<TweenSystem>(); the Tween* builders use it.
class TweenSystem : public EngineModule {
public:
    // Starts a tween of `duration` seconds that dies with `target` (may be null).
    Tween Start(std::unique_ptr<TweenDriver> driver, float duration, Object* target);

    // Kills every live tween of target; returns how many.
    int Kill(const Object* target, bool complete);
    int activeCount() const;
    int activeCount(const Object* target) const;

    void Tweens() override;
    void Shutdown() override;

private:
    std::vector<std::shared_ptr<TweenState>> _tweens;
};

// Starts a tween on the current engine's TweenSystem (see TweenSystem::Start).
Tween StartTween(std::unique_ptr<TweenDriver> driver, float duration, Object* target);
// Kills every tween whose target is `target`; complete jumps them to their
// end values and calls their OnComplete.
int KillTweens(const Object* target, bool complete = false);
// Live tweens of the current engine (all, or those of one target).
int TweenCount();
int TweenCount(const Object* target);
