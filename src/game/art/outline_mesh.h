#pragma once
#include <vector>

#include "platform/math/math.h"

class Mesh;

namespace Art {

// A flat ring along a closed outline in the XY plane, facing -Z like the
// stencils: from `inset` inside the outline to `width` outside it, pushed
// out from the origin (the outlines are star-shaped about it). Drawn a hair
// in front of a shape, it keeps the shape's edge visible whatever paint
// lies on and around it.
void BuildOutlineRing(Mesh& mesh, const std::vector<Vec2>& outline, float width, float inset);

}  // namespace Art
