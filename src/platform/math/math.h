#pragma once
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Colours are four floats from 0 to 1.
struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }

    Vec4 ToVec4() const { return {r, g, b, a}; }
    static Color FromVec4(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
    bool operator==(const Color&) const = default;
};

Color Lerp(const Color& a, const Color& b, float t);

namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

// Euler angles in degrees, applied Z, then X, then Y (the engine convention).
Quat Euler(const Vec3& degrees);
Quat Euler(float x, float y, float z);
// Inverse of Euler, each angle in [0, 360).
Vec3 ToEuler(const Quat& q);
// Rotation of angle degrees about axis.
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation turning forward (+Z) to `forward` with `up` as the up hint.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));

float Repeat(float t, float length);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
// Rounds halves to the even neighbour, as the game's percentages do.
int RoundToEven(float v);
bool Approximately(float a, float b);

}  // namespace math
