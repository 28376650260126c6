/*
 * Rebuilds a mesh as a flat closed band around an outline, two vertices and two triangles per
 * point, and leaves it empty for fewer than three points.
 */
#include "game/art/outline_mesh.h"

#include "platform/render/mesh.h"

namespace Art {

void BuildOutlineRing(Mesh& mesh, const std::vector<Vec2>& outline, float width, float inset) {
    mesh.positions.clear();
    mesh.normals.clear();
    mesh.uvs.clear();
    mesh.indices.clear();
    const size_t n = outline.size();
    if (n < 3) return;
    for (const Vec2& p : outline) {
        // A point at the origin has no outward direction, so it stays put instead of dividing by
        // zero.
        const float length = glm::length(p);
        const Vec2 out = length > 1e-6f ? p / length : Vec2(0.f);
        const Vec2 inner = p - out * inset, outer = p + out * width;
        mesh.positions.push_back({inner.x, inner.y, 0.f});
        mesh.positions.push_back({outer.x, outer.y, 0.f});
        for (int k = 0; k < 2; ++k) {
            mesh.normals.push_back({0.f, 0.f, -1.f});
            mesh.uvs.push_back({0.f, 0.f});
        }
    }
    for (size_t i = 0; i < n; ++i) {
        // The modulo closes the ring: with three points, i = 2 joins vertices 4 and 5 to 0 and 1.
        const uint32_t a = static_cast<uint32_t>(2 * i), b = a + 1;
        const uint32_t c = static_cast<uint32_t>(2 * ((i + 1) % n)), d = c + 1;
        // Counter-clockwise as seen from the front (-Z), as the shapes are.
        for (uint32_t v : {a, c, b, b, c, d}) mesh.indices.push_back(v);
    }
    mesh.MarkChanged();
}

}  // namespace Art
