#pragma once
#include "platform/math/math.h"

class Transform;

// Moves a tool on the wall (brush, tape machine, stencil) by a step in its
// plane and keeps it inside its movement borders; depth stays as it is.
void MoveWithin(Transform& tool, const Vec3& step, const Vec2& min, const Vec2& max);
