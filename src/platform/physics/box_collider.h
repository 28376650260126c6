#pragma once
#include "platform/physics/collider.h"

// A box of `size` around `center`.
class BoxCollider : public Collider {
public:
    Vec3 size{1.f};
    FIELDS(isTrigger, center, size)

    ColliderShape Describe() const override;
};
