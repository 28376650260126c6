#include "game/ui/hand_motion.h"

#include <cmath>

#include "platform/loop/time.h"
#include "platform/object/component_registry.h"
#include "platform/object/transform.h"

REGISTER_COMPONENT(HandMotion);

namespace {
constexpr float kTau = 6.2831853f;
}

void HandMotion::Update() {
    Animator* animator = _animator.get();
    if (!animator || !animator->isActiveAndEnabled()) {
        _time = 0.f;
        return;
    }
    _time += Time::deltaTime();
    Transform& t = transform();
    if (animator->GetBool("Freeflow")) {
        // A lazy figure of eight: the drag a finger makes painting a patch.
        const float a = kTau * _time / kDragPeriod;
        t.SetLocalPosition({_dragWidth * std::sin(a), 0.35f * _dragWidth * std::sin(2.f * a), 0.f});
    } else if (animator->GetBool("Fill")) {
        // Down in 0.3 s, held, up in 0.3 s, a rest.
        const float s = std::fmod(_time, kFillPeriod);
        const float press = s < 0.3f ? s / 0.3f : s < 1.5f ? 1.f : s < 1.8f ? 1.f - (s - 1.5f) / 0.3f : 0.f;
        t.SetLocalScale(Vec3(1.f - 0.2f * press));
    } else if (animator->GetBool("Slide")) {
        // From above the wall's middle down past it, then back at once.
        const float s = std::fmod(_time, kSlidePeriod);
        const float along = std::fmin(s / 0.9f, 1.f);
        t.SetLocalPosition({0.f, _slideLength * (0.4f - along), 0.f});
    }
}
