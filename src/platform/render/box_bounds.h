#pragma once
#include "platform/math/math.h"

// The world-space box around a local box [lo, hi] placed by `localToWorld`:
// its eight corners moved into the world, then boxed again.
void TransformBounds(const Mat4& localToWorld, const Vec3& lo, const Vec3& hi, Vec3& min, Vec3& max);
