#pragma once
#include "platform/math/math.h"

class Collider;
class Transform;

// Where a ray met a collider. textureCoord is interpolated from the mesh's
// uvs for mesh colliders (the paint tools read it) and zero for primitives.
struct RaycastHit {
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float distance = 0.f;
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    Vec2 textureCoord{0.f};
    int triangleIndex = -1;
};
