#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/loop/engine.h"
#include "platform/object/asset.h"
#include "platform/object/scene_object.h"
#include "platform/paint/paintable_texture.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"

namespace paint_test {

constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};

// A unit square in the XY plane at z = 0, facing -Z (toward a painter that
// paints along +Z), uv (0,0) at the bottom-left corner.
inline Mesh* MakeQuad(const std::string& name, float minX = -0.5f, float minY = -0.5f, float maxX = 0.5f,
                      float maxY = 0.5f, float z = 0.f) {
    Mesh* m = AssetLibrary::Current().Create<Mesh>(name);
    m->positions = {{minX, minY, z}, {maxX, minY, z}, {maxX, maxY, z}, {minX, maxY, z}};
    m->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m->normals.assign(4, Vec3(0, 0, -1));
    m->indices = {0, 2, 1, 0, 3, 2};
    m->MarkChanged();
    return m;
}

// A unit cube centred on the origin; each face has its own cell of a 3 x 2
// uv atlas: cell = face index (0 -Z, 1 +Z, 2 -X, 3 +X, 4 -Y, 5 +Y).
inline Mesh* MakeCube(const std::string& name) {
    Mesh* m = AssetLibrary::Current().Create<Mesh>(name);
    const Vec3 normals[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
    for (int f = 0; f < 6; ++f) {
        const Vec3 n = normals[f];
        const Vec3 a = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        const Vec3 u = glm::cross(a, n), v = glm::cross(n, u);
        const Vec2 cell(static_cast<float>(f % 3) / 3.f, static_cast<float>(f / 3) / 2.f);
        const uint32_t base = static_cast<uint32_t>(m->positions.size());
        const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (auto c : corners) {
            m->positions.push_back(n * 0.5f + u * (0.5f * c.x) + v * (0.5f * c.y));
            m->normals.push_back(n);
            m->uvs.push_back(cell + Vec2((c.x + 1) / 6.f, (c.y + 1) / 4.f));
        }
        m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m->MarkChanged();
    return m;
}

inline PaintableTexture* AddPaintable(SceneObject* o, Mesh* mesh, int width = 128, int height = 128) {
    o->AddComponent<MeshFilter>()->mesh = mesh;
    auto* p = o->AddComponent<PaintableTexture>();
    p->SetSize(width, height);
    return p;
}

inline int CountNot(const Texture& t, Rgba8 c) {
    int n = 0;
    for (auto& px : t.pixels()) n += !(px == c);
    return n;
}

}  // namespace paint_test
