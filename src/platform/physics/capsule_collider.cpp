/*
 * Hands the physics world the capsule's dimensions and axis as a comparable shape description,
 * copied as set.
 */
#include "platform/physics/capsule_collider.h"

#include "platform/object/component_registry.h"

REGISTER_COMPONENT(CapsuleCollider);

ColliderShape CapsuleCollider::Describe() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}
