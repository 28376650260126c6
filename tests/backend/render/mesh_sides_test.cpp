#include <gtest/gtest.h>

#include "backend/mesh_sides.h"
#include "platform/render/mesh.h"
#include "platform/render/primitives.h"

namespace {

// The mesh's triangles wound along its normals, as the renderer uploads them.
std::vector<uint32_t> Wound(const Mesh& m) {
    std::vector<uint32_t> indices = m.indices;
    MeshSides::WindAlongNormals(m.positions, m.normals, indices);
    return indices;
}

// Each triangle's facing (the cross product of its edges) against its normals.
bool EveryTriangleFacesItsNormals(const Mesh& m, const std::vector<uint32_t>& indices) {
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vec3 &a = m.positions[indices[t]], &b = m.positions[indices[t + 1]], &c = m.positions[indices[t + 2]];
        const Vec3 facing = glm::cross(b - a, c - a);
        if (glm::dot(facing, facing) < 1e-12f) continue;  // a pole's sliver covers nothing
        if (glm::dot(facing, m.normals[indices[t]] + m.normals[indices[t + 1]] + m.normals[indices[t + 2]]) <= 0.f)
            return false;
    }
    return true;
}

TEST(MeshSides, TheBuiltInSolidsCloseOutwardOnceWoundAlongTheirNormals) {
    struct Case {
        const char* name;
        void (*build)(Mesh&);
        bool closed;
    };
    const Case cases[] = {
        {"cube", [](Mesh& m) { Primitives::BuildCube(m, {2.f, 0.2f, 3.f}); }, true},
        {"cylinder", [](Mesh& m) { Primitives::BuildCylinder(m, 0.5f, 2.f, 16); }, true},
        {"sphere", [](Mesh& m) { Primitives::BuildSphere(m, 0.5f, 16, 8); }, true},
        {"capsule", [](Mesh& m) { Primitives::BuildCapsule(m, 0.5f, 2.f, 12, 3); }, true},
        {"plane", [](Mesh& m) { Primitives::BuildPlane(m); }, false},
        {"quad", [](Mesh& m) { Primitives::BuildQuad(m); }, false},
        {"ring", [](Mesh& m) { Primitives::BuildRing(m); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh m;
        c.build(m);
        const std::vector<uint32_t> indices = Wound(m);
        EXPECT_TRUE(EveryTriangleFacesItsNormals(m, indices));
        EXPECT_EQ(MeshSides::ClosedOutward(m.positions, indices), c.closed);
    }
}

// A mesh made in code may wind its parts either way (here a cylinder's
// caps turned over): read as they are, its edges do not pair up; wound
// along the normals, they do.
TEST(MeshSides, AMeshWoundBothWaysClosesOnlyOnceRewound) {
    Mesh m;
    Primitives::BuildCylinder(m, 0.5f, 2.f, 16);
    ASSERT_TRUE(MeshSides::ClosedOutward(m.positions, m.indices));
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
        if (std::abs(m.normals[m.indices[t]].y) > 0.5f) std::swap(m.indices[t + 1], m.indices[t + 2]);
    EXPECT_FALSE(MeshSides::ClosedOutward(m.positions, m.indices));
    EXPECT_TRUE(MeshSides::ClosedOutward(m.positions, Wound(m)));
}

TEST(MeshSides, AnOpenOrInsideOutSolidIsNotClosedOutward) {
    Mesh cube;
    Primitives::BuildCube(cube);
    std::vector<uint32_t> open = Wound(cube);
    open.resize(open.size() - 3);  // one triangle of a face gone: a hole
    EXPECT_FALSE(MeshSides::ClosedOutward(cube.positions, open));

    // Normals pointing in (a box seen from inside): closed, but outward it is not.
    Mesh inward;
    Primitives::BuildCube(inward);
    for (Vec3& n : inward.normals) n = -n;
    const std::vector<uint32_t> in = Wound(inward);
    EXPECT_TRUE(EveryTriangleFacesItsNormals(inward, in));
    EXPECT_FALSE(MeshSides::ClosedOutward(inward.positions, in));

    // Two faces back to back shut every edge, yet hold no volume.
    Mesh quad;
    Primitives::BuildQuad(quad);
    std::vector<uint32_t> twoSided = quad.indices;
    for (size_t t = 0; t + 2 < quad.indices.size(); t += 3)
        twoSided.insert(twoSided.end(), {quad.indices[t], quad.indices[t + 2], quad.indices[t + 1]});
    EXPECT_FALSE(MeshSides::ClosedOutward(quad.positions, twoSided));
}

// Merged scenery: two solids in one mesh, far from the origin, one of them
// mirrored (its triangles come out wound the other way about its normals).
TEST(MeshSides, MergedAndMirroredSolidsCloseOnceWound) {
    Mesh merged;
    Mesh part;
    Primitives::BuildCylinder(part, 0.5f, 2.f, 16);
    for (float mirror : {1.f, -1.f}) {
        const auto first = static_cast<uint32_t>(merged.positions.size());
        for (size_t i = 0; i < part.positions.size(); ++i) {
            const Vec3 p = part.positions[i], n = part.normals[i];
            merged.positions.push_back(Vec3(p.x * mirror + 300.f * mirror, p.y + 40.f, p.z - 250.f));
            merged.normals.push_back(Vec3(n.x * mirror, n.y, n.z));
        }
        for (uint32_t index : part.indices) merged.indices.push_back(first + index);
    }
    const std::vector<uint32_t> indices = Wound(merged);
    EXPECT_TRUE(EveryTriangleFacesItsNormals(merged, indices));
    EXPECT_TRUE(MeshSides::ClosedOutward(merged.positions, indices));
}

TEST(MeshSides, TrianglesWhoseNormalsDoNotTellKeepTheirWinding) {
    Mesh quad;
    Primitives::BuildQuad(quad);
    // No normals at all, and normals lying in the quad's plane.
    std::vector<uint32_t> indices = quad.indices;
    MeshSides::WindAlongNormals(quad.positions, {}, indices);
    EXPECT_EQ(indices, quad.indices);
    std::vector<Vec3> edgeOn(quad.positions.size(), Vec3(1.f, 0.f, 0.f));
    MeshSides::WindAlongNormals(quad.positions, edgeOn, indices);
    EXPECT_EQ(indices, quad.indices);
}

}  // namespace

namespace {

// A cylinder's caps are faceted (one normal a face), its side round: the
// caps' triangles go first, each kind in its order, and every triangle stays.
TEST(MeshSides, FacetedTrianglesGoAheadOfRoundOnes) {
    Mesh m;
    Primitives::BuildCylinder(m, 0.5f, 2.f, 8);
    std::vector<uint32_t> indices = m.indices;
    const size_t faceted = MeshSides::FacetedFirst(m.normals, indices);
    EXPECT_EQ(faceted, 2u * 8u * 3u) << "two caps of eight triangles";
    ASSERT_EQ(indices.size(), m.indices.size());
    for (size_t t = 0; t < indices.size(); t += 3) {
        SCOPED_TRACE(t);
        const bool cap = std::abs(m.normals[indices[t]].y) > 0.5f;
        EXPECT_EQ(cap, t < faceted);
    }
    std::vector<uint32_t> sorted = indices, before = m.indices;
    std::sort(sorted.begin(), sorted.end());
    std::sort(before.begin(), before.end());
    EXPECT_EQ(sorted, before);

    Mesh cube;
    Primitives::BuildCube(cube);
    std::vector<uint32_t> all = cube.indices;
    EXPECT_EQ(MeshSides::FacetedFirst(cube.normals, all), cube.indices.size());
    EXPECT_EQ(all, cube.indices);
    // Without normals nothing is faceted: lit per fragment, as it faces the camera.
    EXPECT_EQ(MeshSides::FacetedFirst({}, all), 0u);
}

}  // namespace
