#include "game/tool_rigs/stencil_shapes.h"

#include <algorithm>
#include <cmath>

namespace StencilShapes {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kCurveSteps = 96;  // rim points of the curved shapes

}  // namespace

Rim StarRim(int points, float outer, float inner) {
    points = std::max(points, 2);
    Rim rim;
    const int n = points * 2;
    for (int i = 0; i < n; ++i) {
        const float a = kPi * 0.5f + static_cast<float>(i) * kPi / static_cast<float>(points);
        const float r = (i % 2 == 0) ? outer : inner;
        rim.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return rim;
}

Rim HeartRim(float radius) {
    // The classic heart curve, x = 16 sin^3 t, y = 13 cos t - 5 cos 2t - 2 cos 3t
    // - cos 4t, from its dip; t runs backwards, so the rim turns the same way
    // as the star's. Its box runs y -17..12, so it is moved up to centre it,
    // then shrunk until its farthest point is at the radius.
    Rim rim;
    float farthest = 0.f;
    for (int i = 0; i < kCurveSteps; ++i) {
        const float t = -2.f * kPi * static_cast<float>(i) / kCurveSteps;
        const float s = std::sin(t);
        const float y = 13.f * std::cos(t) - 5.f * std::cos(2 * t) - 2.f * std::cos(3 * t) - std::cos(4 * t);
        rim.push_back({16.f * s * s * s, y + 2.5f});
        farthest = std::max(farthest, std::hypot(rim.back().x, rim.back().y));
    }
    for (Vec2& p : rim) p *= radius / farthest;
    return rim;
}

Rim FlowerRim(int petals, float outer, float inner) {
    petals = std::max(petals, 2);
    Rim rim;
    for (int i = 0; i < kCurveSteps; ++i) {
        const float a = kPi * 0.5f + 2.f * kPi * static_cast<float>(i) / kCurveSteps;
        // |cos| of half the petal angle: round petal tips, notches between them.
        const float bulge = std::abs(std::cos(0.5f * static_cast<float>(petals) * (a - kPi * 0.5f)));
        const float r = inner + (outer - inner) * std::sqrt(bulge);
        rim.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return rim;
}

bool Inside(const Rim& rim, Vec2 p) {
    // Even-odd crossings of a ray toward +x.
    bool inside = false;
    for (size_t i = 0, j = rim.size() - 1; i < rim.size(); j = i++) {
        const Vec2 a = rim[i], b = rim[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
    return inside;
}

void BuildShape(Mesh& mesh, const Rim& rim, float radius) {
    mesh.positions.clear();
    mesh.normals.clear();
    mesh.uvs.clear();
    mesh.indices.clear();
    const float span = 2.f * radius;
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
        mesh.indices.push_back(1 + (i + 1) % n);
        mesh.indices.push_back(1 + i);
    }
    mesh.MarkChanged();
}

void DrawShape(Texture& texture, const Rim& rim01) {
    const int w = texture.width(), h = texture.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Vec2 p{(x + 0.5f) / w - 0.5f, (y + 0.5f) / h - 0.5f};
            texture.SetPixel(x, y, Inside(rim01, p) ? Rgba8{255, 255, 255, 255} : Rgba8{255, 255, 255, 0});
        }
}

}  // namespace StencilShapes
