#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/texture.h"

// Small tools for pictures drawn in code pixel by pixel: shapes as signed
// distances (negative inside), softened over about a pixel, laid one over
// another with their alpha.
namespace Art::PixelPaint {

struct Rgba {
    float r, g, b, a;
};

// Signed distance to a rounded box centred at the origin.
inline float RoundedBox(float x, float y, float halfW, float halfH, float radius) {
    const float qx = std::abs(x) - (halfW - radius), qy = std::abs(y) - (halfH - radius);
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
}

inline float Circle(float x, float y, float radius) { return std::hypot(x, y) - radius; }

// Coverage of a shape from its distance, over about one pixel: soft edges.
inline float Cover(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }

inline Rgba Over(const Rgba& under, const Rgba& top, float coverage) {
    const float a = top.a * coverage;
    const float outA = a + under.a * (1.f - a);
    if (outA <= 0.f) return {0.f, 0.f, 0.f, 0.f};
    auto mix = [&](float t, float u) { return (t * a + u * under.a * (1.f - a)) / outA; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), outA};
}

// (x, y) turned by `degrees` about the centre.
inline void Turn(float& x, float& y, float degrees) {
    const float a = degrees * 3.14159265f / 180.f, c = std::cos(a), s = std::sin(a);
    const float tx = x * c - y * s, ty = x * s + y * c;
    x = tx;
    y = ty;
}

inline Rgba8 ToPixel(const Rgba& c) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return Rgba8{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace Art::PixelPaint
