#pragma once
#include "platform/physics/collider.h"

// A capsule along `direction` (0 x, 1 y, 2 z); `height` is the whole
// length, caps included, and is never less than the diameter.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.f;
    int direction = 1;
    FIELDS(isTrigger, center, radius, height, direction)

    ColliderShape Describe() const override;
};
