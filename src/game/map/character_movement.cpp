#include "game/map/character_movement.h"

#include <glm/gtx/norm.hpp>

#include "platform/input/input.h"
#include "platform/loop/time.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

REGISTER_COMPONENT(CharacterMovement);

void CharacterMovement::Update() {
    _inputDelta = Vec3(Input::GetAxis("Horizontal"), 0.f, Input::GetAxis("Vertical"));
}

// The last reading of the frame drives every physics step until the next one.
void CharacterMovement::FixedUpdate() {
    Move(_inputDelta);
    Rotate(_inputDelta);
}

void CharacterMovement::Move(const Vec3& direction) {
    if (!_rigidbody) return;
    const float vertical = _rigidbody->velocity().y;
    _rigidbody->SetVelocity({direction.x * _speed, vertical, direction.z * _speed});
}

void CharacterMovement::Rotate(const Vec3& direction) {
    // At rest the character keeps facing the way it last walked.
    if (glm::length2(direction) < 1e-10f) return;
    const Quat facing = math::LookRotation(direction, Vec3(0.f, 1.f, 0.f));
    const Quat turned = glm::slerp(transform().rotation(), facing, Time::fixedDeltaTime() * kTurnRate);
    transform().SetRotation(turned);
    if (_rigidbody) _rigidbody->MoveRotation(turned);
}
