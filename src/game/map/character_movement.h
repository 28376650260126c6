#pragma once
#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/physics/rigidbody.h"

// Walks the map character with the on-screen joystick: the stick's
// deflection sets the ground speed directly (no acceleration) and the
// character turns smoothly to face the way it walks.
class CharacterMovement : public Component {
public:
    static constexpr float kTurnRate = 15.f;  // slerp factor per second of physics steps

    Ref<Rigidbody> _rigidbody;
    float _speed = 4.f;
    Vec3 _inputDelta{0.f};
    FIELDS(_rigidbody, _speed)

    void Move(const Vec3& direction);
    void Rotate(const Vec3& direction);

protected:
    void Update() override;
    void FixedUpdate() override;
};
