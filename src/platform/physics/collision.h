#pragma once
#include <vector>

#include "platform/math/math.h"

class Collider;
class SceneObject;

// One point where two solid colliders touch, seen from the receiving side:
// the normal points from the other collider towards this one.
struct ContactPoint {
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float separation = 0.f;  // negative while the two interpenetrate
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionStay receives: the collider touched, its object and the
// contact points of this physics step.
struct Collision {
    Collider* collider = nullptr;
    SceneObject* other = nullptr;
    std::vector<ContactPoint> contacts;
};
