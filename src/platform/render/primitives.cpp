/*
 * Generates the built-in shapes and shares them through the asset library. A lookup by name
 * returns the existing mesh, or creates one and fills it with the matching builder. Each builder
 * clears the mesh, appends vertices with their normals, joins them into triangles and finally
 * marks the mesh changed. Winding is settled in one place, from the vertex normals, so builders
 * need correct normals but not a particular corner order. Curved shapes repeat their first column
 * of vertices at the end, since the seam needs two different texture coordinates at one position.
 */
#include "platform/render/primitives.h"

#include <algorithm>
#include <cmath>

#include "platform/object/scene_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace {

void Clear(Mesh& m) {
    m.positions.clear();
    m.normals.clear();
    m.uvs.clear();
    m.indices.clear();
}

// Grows the three vertex arrays together, so the returned index is valid in each of them. The
// normal may have any length except zero.
uint32_t AddVertex(Mesh& m, const Vec3& p, const Vec3& n, const Vec2& uv) {
    m.positions.push_back(p);
    m.normals.push_back(glm::normalize(n));
    m.uvs.push_back(uv);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

// Adds a triangle wound so its face normal agrees with its vertex normals;
// slivers with no area (at poles) are left out.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    // This is the squared length of twice the area, so the cut is an absolute area of about 5e-8,
    // whatever the size of the mesh.
    if (glm::dot(face, face) < 1e-14f) return;
    Vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
    // Exchanging two corners reverses the face normal, which lets callers pass corners in either
    // order.
    if (glm::dot(face, n) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Joins a grid of rows x cols vertices starting at `first`, row-major.
void AddGrid(Mesh& m, uint32_t first, int rows, int cols) {
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < cols; ++c) {
            // For a 2 x 2 grid from 0 the corners are v00 = 0, v01 = 1, v10 = 2 and v11 = 3,
            // giving the triangles 0-2-3 and 0-3-1.
            uint32_t v00 = first + r * cols + c, v01 = v00 + 1;
            uint32_t v10 = v00 + cols, v11 = v10 + 1;
            AddTriangle(m, v00, v10, v11);
            AddTriangle(m, v00, v11, v01);
        }
}

// A flat disc (cap) at height y facing `up` (+1 or -1).
void AddDisc(Mesh& m, float radius, float y, float up, int segments) {
    // The disc gets vertices of its own, even where a side wall has some at the same place,
    // because its normals point along Y; sharing them would smooth the hard edge.
    Vec3 n(0, up, 0);
    uint32_t center = AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(m.positions.size());
    for (int i = 0; i <= segments; ++i) {
        float a = 2.f * math::kPi * i / segments;
        float x = std::cos(a), z = std::sin(a);
        AddVertex(m, {x * radius, y, z * radius}, n, {0.5f + x * 0.5f, 0.5f + z * 0.5f});
    }
    for (int i = 0; i < segments; ++i) AddTriangle(m, center, first + i, first + i + 1);
}

// The new version makes Mesh::Bounds drop a box computed from the previous shape.
void Finish(Mesh& m) { m.MarkChanged(); }

}  // namespace

// CreatePrimitive cuts the first 8 characters, "Builtin/", off these names, so the prefix must
// keep that length.
std::string Primitives::AssetName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube: return "Builtin/Cube";
        case PrimitiveType::Plane: return "Builtin/Plane";
        case PrimitiveType::Quad: return "Builtin/Quad";
        case PrimitiveType::Cylinder: return "Builtin/Cylinder";
        case PrimitiveType::Sphere: return "Builtin/Sphere";
        case PrimitiveType::Capsule: return "Builtin/Capsule";
        case PrimitiveType::Ring: return "Builtin/Ring";
    }
    return "Builtin/Cube";
}

// The builder runs only when the name is not in the library yet. Callers asking for the same type
// share one mesh, so an edit through one pointer shows for all of them.
Mesh* Primitives::Get(PrimitiveType type) {
    auto& lib = AssetLibrary::Current();
    std::string name = AssetName(type);
    if (auto* m = lib.Find<Mesh>(name)) return m;
    auto* m = lib.Create<Mesh>(name);
    switch (type) {
        case PrimitiveType::Cube: BuildCube(*m); break;
        case PrimitiveType::Plane: BuildPlane(*m); break;
        case PrimitiveType::Quad: BuildQuad(*m); break;
        case PrimitiveType::Cylinder: BuildCylinder(*m); break;
        case PrimitiveType::Sphere: BuildSphere(*m); break;
        case PrimitiveType::Capsule: BuildCapsule(*m); break;
        case PrimitiveType::Ring: BuildRing(*m); break;
    }
    return m;
}

Mesh* Primitives::Get(PrimitiveType type, PrimitiveDetail detail) {
    const bool round = type == PrimitiveType::Sphere || type == PrimitiveType::Capsule || type == PrimitiveType::Cylinder;
    if (detail == PrimitiveDetail::Full || !round) return Get(type);
    const bool small = detail == PrimitiveDetail::Small;
    auto& lib = AssetLibrary::Current();
    // The suffix keeps each detail level as its own asset beside the full shape, so asking for one
    // never replaces another.
    const std::string name = AssetName(type) + (small ? " Small" : " Round");
    if (auto* m = lib.Find<Mesh>(name)) return m;
    auto* m = lib.Create<Mesh>(name);
    // Segments in fours and rings in twos keep the poles, the equator and the
    // four sides: the shape spans the same box as the full one.
    if (type == PrimitiveType::Sphere) BuildSphere(*m, 0.5f, small ? 8 : 16, small ? 4 : 8);
    else if (type == PrimitiveType::Capsule) BuildCapsule(*m, 0.5f, 2.f, small ? 8 : 12, small ? 2 : 3);
    else BuildCylinder(*m, 0.5f, 2.f, small ? 8 : 16);
    return m;
}

SceneObject* Primitives::CreatePrimitive(PrimitiveType type, std::string name, Transform* parent) {
    // "Builtin/Cube" becomes "Cube".
    if (name.empty()) name = AssetName(type).substr(8);
    SceneObject* o = SceneObject::Create(std::move(name), parent);
    o->AddComponent<MeshFilter>()->mesh.Reset(Get(type));
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Default());
    return o;
}

void Primitives::BuildCube(Mesh& m, const Vec3& size) {
    Clear(m);
    Vec3 h = size * 0.5f;
    // Each face: its normal and the directions of u and v across it.
    struct Face { Vec3 n, u, v; };
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const Face& f : faces) {
        uint32_t first = static_cast<uint32_t>(m.positions.size());
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                // The signs pick a corner and the half size scales it. On the +X face, i = 1 and j
                // = 0 give (1, -1, 1), which is (0.5, -0.5, 0.5) in a unit cube.
                Vec3 p = (f.n + f.u * (i * 2.f - 1.f) + f.v * (j * 2.f - 1.f)) * h;
                AddVertex(m, p, f.n, {static_cast<float>(i), static_cast<float>(j)});
            }
        AddGrid(m, first, 2, 2);
    }
    Finish(m);
}

void Primitives::BuildPlane(Mesh& m, const Vec2& size, int cells) {
    Clear(m);
    // At least one cell, as the count is a divisor below. The default 10 cells make 11 x 11 = 121
    // vertices and 200 triangles.
    cells = std::max(cells, 1);
    for (int r = 0; r <= cells; ++r)
        for (int c = 0; c <= cells; ++c) {
            float u = static_cast<float>(c) / cells, v = static_cast<float>(r) / cells;
            AddVertex(m, {(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, {0, 1, 0}, {u, v});
        }
    AddGrid(m, 0, cells + 1, cells + 1);
    Finish(m);
}

void Primitives::BuildQuad(Mesh& m, const Vec2& size) {
    Clear(m);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i)
            AddVertex(m, {(i - 0.5f) * size.x, (j - 0.5f) * size.y, 0}, {0, 0, -1},
                      {static_cast<float>(i), static_cast<float>(j)});
    AddGrid(m, 0, 2, 2);
    Finish(m);
}

void Primitives::BuildCylinder(Mesh& m, float radius, float height, int segments) {
    Clear(m);
    // Three is the fewest segments that enclose a volume.
    segments = std::max(segments, 3);
    float hy = height * 0.5f;
    // Side: two rows with a duplicated seam column so u runs 0..1.
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i <= segments; ++i) {
            float a = 2.f * math::kPi * i / segments;
            Vec3 n(std::cos(a), 0, std::sin(a));
            AddVertex(m, n * radius + Vec3(0, r ? hy : -hy, 0), n,
                      {static_cast<float>(i) / segments, static_cast<float>(r)});
        }
    // The grid has segments + 1 columns because of the repeated seam. With 24 segments the side
    // takes 50 vertices and the two caps 26 each, 102 in all.
    AddGrid(m, 0, 2, segments + 1);
    AddDisc(m, radius, hy, 1.f, segments);
    AddDisc(m, radius, -hy, -1.f, segments);
    Finish(m);
}

void Primitives::BuildSphere(Mesh& m, float radius, int segments, int rings) {
    Clear(m);
    segments = std::max(segments, 3);
    // Two rings are the least that leave a row between the poles; with one, every triangle would
    // collapse.
    rings = std::max(rings, 2);
    for (int r = 0; r <= rings; ++r) {
        float phi = math::kPi * r / rings;  // from the bottom pole up
        for (int i = 0; i <= segments; ++i) {
            float a = 2.f * math::kPi * i / segments;
            Vec3 n(std::sin(phi) * std::cos(a), -std::cos(phi), std::sin(phi) * std::sin(a));
            AddVertex(m, n * radius, n, {static_cast<float>(i) / segments, static_cast<float>(r) / rings});
        }
    }
    // Each pole is a whole row of vertices at one point, so AddTriangle drops one triangle of
    // every quad touching it. With 24 segments and 16 rings, 768 triangles less 48 leaves 720.
    AddGrid(m, 0, rings + 1, segments + 1);
    Finish(m);
}

void Primitives::BuildCapsule(Mesh& m, float radius, float height, int segments, int capRings) {
    Clear(m);
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // A height below twice the radius gives 0 here, so the shape becomes a plain sphere taller
    // than asked for.
    float half = std::max(height * 0.5f - radius, 0.f);  // centre of each half-sphere
    float total = 2.f * (half + radius);
    // Rows from the bottom pole to the bottom equator, then the top equator
    // to the top pole; the two equator rows make the straight middle.
    int rows = 0;
    for (int hemi = 0; hemi < 2; ++hemi)
        for (int r = 0; r <= capRings; ++r, ++rows) {
            // The angle runs from 0 to a quarter turn in the lower half and on to a half turn in
            // the upper. With 8 cap rings that makes 18 rows, the equator angle appearing twice.
            float phi = 0.5f * math::kPi * (hemi == 0 ? r : capRings + r) / capRings;
            float cy = hemi == 0 ? -half : half;
            for (int i = 0; i <= segments; ++i) {
                float a = 2.f * math::kPi * i / segments;
                Vec3 n(std::sin(phi) * std::cos(a), -std::cos(phi), std::sin(phi) * std::sin(a));
                Vec3 p = n * radius + Vec3(0, cy, 0);
                // v follows height rather than angle, so the texture is not squeezed in the
                // straight part. With the default sizes the equators at y = -0.5 and 0.5 get v =
                // 0.25 and 0.75.
                AddVertex(m, p, n, {static_cast<float>(i) / segments, (p.y + total * 0.5f) / total});
            }
        }
    AddGrid(m, 0, rows, segments + 1);
    Finish(m);
}

void Primitives::BuildRing(Mesh& m, float innerRadius, float outerRadius, int segments) {
    Clear(m);
    segments = std::max(segments, 3);
    // An inner radius of 0 gives a full disc, whose inner row collapses to the centre and loses
    // its empty triangles.
    innerRadius = std::clamp(innerRadius, 0.f, outerRadius);
    // The floor keeps the division for uv finite when the outer radius is 0. By default span is 1,
    // so at angle 0 the outer edge has u = 1 and the inner edge 0.9.
    float span = 2.f * std::max(outerRadius, 1e-6f);
    for (int r = 0; r < 2; ++r) {
        float radius = r ? outerRadius : innerRadius;
        for (int i = 0; i <= segments; ++i) {
            float a = 2.f * math::kPi * i / segments;
            Vec3 p(std::cos(a) * radius, std::sin(a) * radius, 0);
            AddVertex(m, p, {0, 0, -1}, {0.5f + p.x / span, 0.5f + p.y / span});
        }
    }
    AddGrid(m, 0, 2, segments + 1);
    Finish(m);
}
