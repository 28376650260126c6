/*
 * Makes the same star in two forms: a mesh for the scene and a white picture on a clear ground.
 * Both take their outline from Rim and treat the shape as a fan of triangles around the centre,
 * one for each rim edge. The winding and the inside test rely on the rim running
 * counter-clockwise.
 */
#include "game/workbench/stencil_shapes.h"

#include <cmath>
#include <vector>

namespace StencilShapes {

namespace {

constexpr float kPi = 3.14159265358979f;

// The rim, counter-clockwise from the top tip as seen from the front.
std::vector<Vec2> Rim(int points, float outer, float inner) {
    std::vector<Vec2> rim;
    const int n = points * 2;
    for (int i = 0; i < n; ++i) {
        const float a = kPi * 0.5f + static_cast<float>(i) * kPi / static_cast<float>(points);
        // Even steps are tips and odd ones notches: 5 points give 10 vertices, 36 degrees apart.
        const float r = (i % 2 == 0) ? outer : inner;
        rim.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return rim;
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

void BuildStar(Mesh& mesh, int points, float outerRadius, float innerRadius) {
    // One point would give two vertices in line with the centre, a fan without area, so 2 is the
    // least.
    const std::vector<Vec2> rim = Rim(points < 2 ? 2 : points, outerRadius, innerRadius);
    mesh.positions.clear();
    mesh.normals.clear();
    mesh.uvs.clear();
    mesh.indices.clear();
    const float span = 2.f * outerRadius;
    auto add = [&](Vec2 p) {
        mesh.positions.push_back({p.x, p.y, 0.f});
        mesh.normals.push_back({0.f, 0.f, -1.f});
        mesh.uvs.push_back({p.x / span + 0.5f, p.y / span + 0.5f});
    };
    add({0.f, 0.f});
    for (Vec2 p : rim) add(p);
    const uint32_t n = static_cast<uint32_t>(rim.size());
    for (uint32_t i = 0; i < n; ++i) {
        // Clockwise on screen, so the face points out toward -Z.
        mesh.indices.push_back(0);
        // The modulo closes the fan: with n = 10, i = 9 wraps round to vertex 1.
        mesh.indices.push_back(1 + (i + 1) % n);
        mesh.indices.push_back(1 + i);
    }
    mesh.MarkChanged();
}

void DrawStar(Texture& texture, int points, float outerRadius01, float innerRadius01) {
    const std::vector<Vec2> rim = Rim(points < 2 ? 2 : points, outerRadius01, innerRadius01);
    const int w = texture.width(), h = texture.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Tests the pixel's centre, measured from the middle of the picture, so a radius of
            // 0.5 just reaches the edge.
            const Vec2 p{(x + 0.5f) / w - 0.5f, (y + 0.5f) / h - 0.5f};
            bool inside = false;
            for (size_t i = 0; i < rim.size() && !inside; ++i) {
                const Vec2 a = rim[i], b = rim[(i + 1) % rim.size()];
                // Inside the fan triangle (centre, a, b), counter-clockwise.
                inside = Cross(a, p) >= 0.f && Cross(b - a, p - a) >= 0.f && Cross(-b, p - b) >= 0.f;
            }
            texture.SetPixel(x, y, inside ? Rgba8{255, 255, 255, 255} : Rgba8{255, 255, 255, 0});
        }
}

}  // namespace StencilShapes
