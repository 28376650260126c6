/*
 * Colour, rotation and scalar helpers, with the rotations built on glm. Angles are degrees at the
 * interface and radians inside the glm calls. Euler and ToEuler depend on the same rotation order,
 * so a change to one must be matched in the other.
 */
#include "platform/math/math.h"

#include <algorithm>

Color Lerp(const Color& a, const Color& b, float t) {
    t = math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace math {

Quat Euler(const Vec3& d) {
    Quat qx = glm::angleAxis(d.x * kDeg2Rad, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(d.y * kDeg2Rad, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(d.z * kDeg2Rad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0) r += 360.f;
    // Adding 360 to a tiny negative remainder can round to 360 itself, so values this close wrap
    // to 0.
    if (r >= 360.f - 1e-4f) r = 0.f;
    return r;
}

Vec3 ToEuler(const Quat& qIn) {
    // R = Ry * Rx * Rz; m[col][row] in glm.
    glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    float sx = -m[2][1];  // row 1, column 2
    // Rounding can push the sine slightly past 1, where asin returns NaN.
    sx = std::clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold Z into Y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat AngleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis)); }

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    // With up parallel to forward the cross product vanishes and cannot be normalized, so the X
    // axis replaces up.
    if (glm::dot(r, r) < 1e-10f) r = glm::cross(Vec3(1, 0, 0), f);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::quat_cast(m);
}

// Floor makes negatives wrap upwards: t = -1 with length 4 gives 3.
float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.f, length); }
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
float MoveTowards(float c, float t, float d) { return std::abs(t - c) <= d ? t : c + (t > c ? d : -d); }
// Ties follow the current rounding mode, by default to even: 2.5 gives 2, 3.5 gives 4.
int RoundToEven(float v) { return static_cast<int>(std::nearbyint(v)); }
bool Approximately(float a, float b) {
    // The tolerance stays at 8e-6 until the larger magnitude exceeds 8, then grows with it.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f * 8);
}

}  // namespace math
