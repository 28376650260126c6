#pragma once
#include <cstdint>

#include "platform/math/math.h"
#include "platform/object/component.h"

class Mesh;
class Rigidbody;
namespace physics_detail {
struct ColliderEntry;
}

// What a collider's shape is made of, in the collider's own (unscaled)
// space. The physics world rebuilds the shape when this changes.
struct ColliderShape {
    enum class Kind { None, Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::None;
    Vec3 center{0.f};
    Vec3 size{0.f};
    float radius = 0.f;
    float height = 0.f;
    int direction = 1;  // capsule axis: 0 x, 1 y, 2 z
    const Mesh* mesh = nullptr;
    uint64_t meshVersion = 0;
    bool operator==(const ColliderShape&) const = default;
};

// A volume in the physics world. Solid colliders touch and push; triggers
// only report OnTriggerEnter/OnTriggerExit. The layer is the object's layer;
// the lossy scale of the transform applies. A collider takes part while it
// is enabled on an active object.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    Vec3 center{0.f};

    // The enabled Rigidbody on this object or the nearest parent, if any.
    Rigidbody* attachedBody() const;

    virtual ColliderShape Describe() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    physics_detail::ColliderEntry* _entry = nullptr;
};
