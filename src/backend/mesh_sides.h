#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/math.h"

// Which side of a mesh's triangles is its outside. The game's meshes are
// wound either way (a cylinder's caps one way, its sides the other), which
// did not matter while every triangle was drawn from both sides; a mesh
// that encloses a volume can skip the triangles turned away from the
// camera, since the side facing it hides them all, but only once every
// triangle winds the same way about the side its normals face.
namespace MeshSides {

// Turns each triangle of `indices` so it winds counter-clockwise seen from
// the side its vertex normals face. A triangle whose normals do not tell
// (missing, zero, or edge-on) stays as it is.
void WindAlongNormals(const std::vector<Vec3>& positions, const std::vector<Vec3>& normals,
                      std::vector<uint32_t>& indices);

// Whether the triangles close around a volume with their counter-clockwise
// sides out: every edge (vertices at the same place count as one, as a
// sphere's seam and a cube's split corners do) is met by a triangle going
// the other way as often as by one going this way, and the enclosed volume
// is positive. Degenerate triangles cover nothing and are left out.
bool ClosedOutward(const std::vector<Vec3>& positions, const std::vector<uint32_t>& indices);

// Moves the faceted triangles (whose three vertex normals are one, as on a
// low-poly face) ahead of the round ones, each kind in its order, and
// returns how many indices the faceted ones take: a face of one normal can
// be lit at its vertices, a round part must be lit per fragment.
size_t FacetedFirst(const std::vector<Vec3>& normals, std::vector<uint32_t>& indices);

}  // namespace MeshSides
