/*
 * Hands the physics world the box's centre and size as a comparable shape description.
 */
#include "platform/physics/box_collider.h"

#include "platform/object/component_registry.h"

REGISTER_COMPONENT(BoxCollider);

ColliderShape BoxCollider::Describe() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}
