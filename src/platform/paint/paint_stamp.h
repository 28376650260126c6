#pragma once
#include <algorithm>

#include "platform/math/math.h"
#include "platform/render/texture.h"

// One dab of paint in world space, as the painters hand it to every
// paintable texture in reach.
struct PaintStamp {
    enum class Kind { Decal, Sphere };

    Kind kind = Kind::Decal;
    Vec3 center{0.f};
    // Unit frame of the stamp: forward is the projection direction (paint
    // travels along it into the surface); right and up span the stamp's plane,
    // already turned by the stamp's angle.
    Vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    float radius = 0.1f;
    // Decals reach this far in front of and behind their plane.
    float depth = 0.1f;
    Color color = Color::White();
    float opacity = 1.f;   // times the pressure of the hit
    float hardness = 1.f;  // 1: hard edge; 0: fades from the centre out
    const Texture* shape = nullptr;  // decal only: alpha picture over the square of the radius
    // Sphere only: what a blob of this radius, same centre, colour and edge,
    // painted at full strength is left alone (a blob growing in place painted
    // it already): the whole of it when hard, its core inside the soft rim
    // otherwise.
    float innerRadius = 0.f;

    // The radius of that left-alone core (0 for a decal or no hole); never
    // more than the stamp's own radius.
    float holeRadius() const {
        if (kind != Kind::Sphere || innerRadius <= 0.f) return 0.f;
        const float inner = std::min(innerRadius, radius);
        return hardness < 1.f ? inner * std::max(hardness, 0.f) : inner;
    }

    // How far from the centre any touched texel can be (the spatial query).
    float reach() const {
        if (kind == Kind::Sphere) return radius;
        const float half = shape ? radius * 1.41421356f : radius;
        return std::sqrt(half * half + depth * depth);
    }
};

// Paints the stamp onto every active paintable texture in its reach, with
// the active masks in the way. With commit false nothing changes: the count
// says what a real stamp would touch. Returns the texels touched.
int ApplyStampToScene(const PaintStamp& stamp, bool commit = true);

// The stamp frame for a rotation: forward (+Z of the rotation) is the
// projection direction; the stamp turns by angleDegrees about it.
void SetStampFrame(PaintStamp& stamp, const Quat& rotation, float angleDegrees);
