#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/tool_rigs/stencil_shapes.h"
#include "game/tool_rigs/rig_parts.h"
#include "platform/loop/engine.h"
#include "platform/render/mesh.h"
#include "platform/render/sprite.h"

// The stencils' cut-outs: each outline is its shape (points inside and out
// where the shape has them), fits its circle, and turns one way round the
// centre, so its fan of triangles covers the shape exactly once.

namespace {

using StencilShapes::Inside;
using StencilShapes::Rim;

struct Probe {
    Vec2 at;  // in units of the radius
    bool inside;
};

struct ShapeCase {
    const char* stencil;
    std::vector<Probe> probes;
};

std::vector<ShapeCase> Cases() {
    return {
        {"Star Stencil",
         {{{0.f, 0.f}, true}, {{0.f, 0.9f}, true}, {{0.f, 1.05f}, false},
          // Between the two upper tips lies the notch, not the star.
          {{0.4f * std::cos(1.257f + 1.571f), 0.4f * std::sin(1.257f + 1.571f)}, true},
          {{0.7f * std::cos(0.628f + 1.571f), 0.7f * std::sin(0.628f + 1.571f)}, false}}},
        {"Circle Stencil",
         {{{0.f, 0.f}, true}, {{0.95f, 0.f}, true}, {{0.f, -0.95f}, true}, {{0.72f, 0.72f}, false}, {{0.f, 1.02f}, false}}},
        {"Heart Stencil",
         {{{0.f, 0.f}, true},
          {{-0.5f, 0.45f}, true},   // the left lobe
          {{0.5f, 0.45f}, true},    // the right lobe
          {{0.f, 0.6f}, false},     // the dip between the lobes
          {{0.f, -0.6f}, true},     // above the point
          {{0.6f, -0.6f}, false},   // beside the point
          {{-0.6f, -0.6f}, false}}},
        {"Flower Stencil",
         {{{0.f, 0.f}, true},
          {{0.f, 0.9f}, true},  // the top petal
          {{0.9f * std::cos(1.571f + 1.257f), 0.9f * std::sin(1.571f + 1.257f)}, true},  // the next petal
          // Between the top two petals: the notch.
          {{0.8f * std::cos(1.571f + 0.628f), 0.8f * std::sin(1.571f + 0.628f)}, false},
          {{0.f, 1.05f}, false}}},
    };
}

float Area(const Rim& rim) {
    float twice = 0.f;
    for (size_t i = 0, j = rim.size() - 1; i < rim.size(); j = i++) twice += rim[j].x * rim[i].y - rim[i].x * rim[j].y;
    return 0.5f * twice;
}

}  // namespace

TEST(StencilShapes, EachOutlineIsItsShape) {
    const float radius = 0.6f;
    for (const ShapeCase& c : Cases()) {
        SCOPED_TRACE(c.stencil);
        const Rim rim = ToolRigs::StencilShapeRim(c.stencil, radius);
        ASSERT_GE(rim.size(), 10u);
        for (const Probe& p : c.probes)
            EXPECT_EQ(Inside(rim, p.at * radius), p.inside) << "at " << p.at.x << ", " << p.at.y;
        float farthest = 0.f;
        for (Vec2 p : rim) farthest = std::max(farthest, glm::length(p));
        EXPECT_NEAR(farthest, radius, 1e-3f) << "fits its circle";
        // One way round the centre, once: each step turns the same way, and
        // the turns add up to one full turn.
        float turned = 0.f;
        for (size_t i = 0; i < rim.size(); ++i) {
            const Vec2 a = rim[i], b = rim[(i + 1) % rim.size()];
            const float step = std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b));
            EXPECT_GT(step, 0.f) << "rim point " << i;
            turned += step;
        }
        EXPECT_NEAR(turned, 2.f * 3.14159265f, 1e-3f);
        // The fan's triangles add up to the outline's area: none overlaps.
        Mesh mesh;
        StencilShapes::BuildShape(mesh, rim, radius);
        ASSERT_EQ(mesh.indices.size(), rim.size() * 3);
        float fan = 0.f;
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                       c3 = mesh.positions[mesh.indices[i + 2]];
            // Wound clockwise on screen (the face toward -z): negative in x-y.
            fan += 0.5f * ((b.x - a.x) * (c3.y - a.y) - (c3.x - a.x) * (b.y - a.y));
        }
        EXPECT_NEAR(-fan, Area(rim), 1e-4f);
        for (const Vec2& uv : mesh.uvs) {
            EXPECT_GE(uv.x, -1e-4f);
            EXPECT_LE(uv.x, 1.f + 1e-4f);
        }
    }
}

// The menu's picture of each shape is opaque inside the outline and clear
// outside it.
TEST(StencilShapes, ThePicturesShowTheOutlines) {
    Engine engine;
    for (const ShapeCase& c : Cases()) {
        SCOPED_TRACE(c.stencil);
        Sprite* sprite = ToolRigs::StencilPicture(c.stencil);
        ASSERT_NE(sprite, nullptr);
        const Texture& texture = *sprite->texture;
        for (const Probe& p : c.probes) {
            const Vec2 at = p.at * 0.45f + Vec2(0.5f);
            const int x = static_cast<int>(at.x * texture.width()), y = static_cast<int>(at.y * texture.height());
            if (x < 0 || y < 0 || x >= texture.width() || y >= texture.height()) continue;
            EXPECT_EQ(texture.GetPixel(x, y).a > 128, p.inside) << "at " << p.at.x << ", " << p.at.y;
        }
    }
}
