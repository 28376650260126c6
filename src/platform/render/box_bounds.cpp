/*
 * Grows an inverted box over the transformed corners; starting from the largest and smallest
 * floats makes the first corner set both bounds.
 */
#include "platform/render/box_bounds.h"

#include <limits>

void TransformBounds(const Mat4& localToWorld, const Vec3& lo, const Vec3& hi, Vec3& min, Vec3& max) {
    min = Vec3(std::numeric_limits<float>::max());
    max = -min;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const Vec3 p = Vec3(localToWorld * Vec4(corner, 1.f));
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
}
