#pragma once
#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

// Flat stencil shapes in the XY plane facing -Z (toward the camera), with
// uvs planar over the shape's square, so a paintable texture on one covers
// exactly the shape and a paint mask on it blocks exactly the shape.
//
// A shape is its rim: a closed outline, counter-clockwise as seen from the
// front, that every ray from the origin crosses once (so the shape is a fan
// of triangles about the origin).
namespace StencilShapes {

using Rim = std::vector<Vec2>;

// A star of `points` tips, the top one up; with inner == outer a regular
// polygon (a disc for many points).
Rim StarRim(int points, float outerRadius, float innerRadius);
// A heart, its dip up and its point down, fitting a circle of `radius`.
Rim HeartRim(float radius);
// A flower of `petals` rounded petals, the top one up, its petals reaching
// `outerRadius` and the notches between them `innerRadius`.
Rim FlowerRim(int petals, float outerRadius, float innerRadius);

// Whether `p` lies inside the rim.
bool Inside(const Rim& rim, Vec2 p);

// The shape's mesh; its uvs span the square of side 2 x `radius` about the origin.
void BuildShape(Mesh& mesh, const Rim& rim, float radius);
// The shape's picture for its menu button, the rim given in the picture's
// units (0.5 reaches its edge): opaque inside, clear outside.
void DrawShape(Texture& texture, const Rim& rim01);

}  // namespace StencilShapes
