#pragma once
#include "platform/math/math.h"
#include "platform/object/object.h"

class PaintableTexture;

// A point found on a paintable surface: which texture, which texel.
struct PaintHit {
    Ref<PaintableTexture> paintable;
    Vec3 point{0.f};    // world
    Vec3 normal{0.f};   // world, unit, the hit face's
    Vec2 uv{0.f};
    int x = 0, y = 0;   // texel, rows from the bottom
    float distance = 0; // from the segment's start
};

// The nearest point where the segment from a to b crosses the surface of an
// active paintable texture. False when it crosses none.
bool RaycastPaintables(const Vec3& a, const Vec3& b, PaintHit& hit);
