/*
 * Reports the sphere as a plain shape description, with center and radius passed on unscaled.
 */
#include "platform/physics/sphere_collider.h"

#include "platform/object/component_registry.h"

REGISTER_COMPONENT(SphereCollider);

ColliderShape SphereCollider::Describe() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}
