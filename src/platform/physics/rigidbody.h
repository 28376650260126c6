#pragma once
#include <cstdint>
#include <optional>

#include "platform/math/math.h"
#include "platform/object/component.h"

namespace physics_detail {
struct BodyEntry;
}

// Axes a body may not move or turn along (world axes).
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = ((1u << 1) | (1u << 2) | (1u << 3)) | ((1u << 4) | (1u << 5) | (1u << 6)),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

// Makes its object (and the colliders on it and its children) a body.
// Kinematic bodies follow their transform, which game code moves; the
// others are moved by the world (velocity, gravity, contacts) and write
// their pose back to the transform each physics step.
class Rigidbody : public Component {
public:
    float mass = 1.f;
    float drag = 0.f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    FIELDS(mass, drag, angularDrag, useGravity, isKinematic, constraints)

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    // Radians per second about each world axis.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& w);
    // Places the body there at the next physics step.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);
    // A change of velocity applied at once (mass-scaled for Impulse).
    void AddForce(const Vec3& force, bool impulse = false);

    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody() override;

private:
    friend class PhysicsWorld;
    physics_detail::BodyEntry* _entry = nullptr;
    // Held while the body is not in a world (and carried over rebuilds).
    Vec3 _velocity{0.f};
    Vec3 _angularVelocity{0.f};
    std::optional<Vec3> _pendingPosition;
    std::optional<Quat> _pendingRotation;
};
