#pragma once
#include "platform/math/math.h"

// A half-line: pointer picking from cameras and ray casts into the world.
struct Ray {
    Vec3 origin{0.f};
    Vec3 direction{0.f, 0.f, 1.f};  // unit length

    Ray() = default;
    Ray(const Vec3& o, const Vec3& d) : origin(o), direction(glm::length(d) > 0 ? glm::normalize(d) : Vec3(0, 0, 1)) {}
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};
