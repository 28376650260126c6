#pragma once
#include "platform/physics/collider.h"

// A sphere of `radius` around `center`; the largest axis of the scale applies.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    FIELDS(isTrigger, center, radius)

    ColliderShape Describe() const override;
};
