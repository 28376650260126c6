#pragma once
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

// Flat stencil shapes in the XY plane facing -Z (toward the camera), with
// uvs planar over the shape's square, so a paintable texture on one covers
// exactly the shape and a paint mask on it blocks exactly the shape.
namespace StencilShapes {

// A star of `points` tips; with inner == outer a regular polygon (a disc
// for many points).
void BuildStar(Mesh& mesh, int points, float outerRadius, float innerRadius);

// The shape's picture for its menu button: opaque inside, clear outside.
void DrawStar(Texture& texture, int points, float outerRadius01, float innerRadius01);

}  // namespace StencilShapes
