#include "game/map/character_walk_pose.h"

#include <algorithm>
#include <cmath>

#include "game/map/character_animation.h"
#include "platform/loop/time.h"
#include "platform/object/component_registry.h"

REGISTER_COMPONENT(CharacterWalkPose);

namespace {
constexpr float kTwoPi = 6.28318531f;
constexpr float kEasePerSecond = 10.f;  // how fast the stride follows the stick
}  // namespace

void CharacterWalkPose::Start() {
    if (_body) _bodyRestY = _body->localPosition().y;
}

void CharacterWalkPose::Update() {
    const float dt = Time::deltaTime();
    const float blend = _animator ? std::clamp(_animator->GetFloat(CharacterAnimation::kBlendParameter), 0.f, 1.f) : 0.f;
    // Frame-rate independent easing: the same stride after the same seconds.
    _stride += (blend - _stride) * (1.f - std::exp(-kEasePerSecond * dt));
    if (_stride < 1e-3f && blend == 0.f) _stride = 0.f;
    // Still stepping while the limbs come to rest; a standing character keeps its phase.
    const float pace = _stride > 0.f ? std::max(_stride, 0.35f) : 0.f;
    _phase = std::fmod(_phase + dt * kTwoPi * _stridesPerSecond * pace, kTwoPi);

    const float angle = std::sin(_phase) * _swing * _stride;
    const Vec3 across(1.f, 0.f, 0.f);
    if (_leftLeg) _leftLeg->SetLocalRotation(math::AngleAxis(angle, across));
    if (_rightLeg) _rightLeg->SetLocalRotation(math::AngleAxis(-angle, across));
    if (_leftArm) _leftArm->SetLocalRotation(math::AngleAxis(-angle * 0.8f, across));
    if (_rightArm) _rightArm->SetLocalRotation(math::AngleAxis(angle * 0.8f, across));
    if (_body) {
        Vec3 at = _body->localPosition();
        at.y = _bodyRestY + std::abs(std::sin(_phase)) * _bob * _stride;
        _body->SetLocalPosition(at);
    }
}
