/*
 * Checks the built-in meshes for vertex data that agrees with itself, for size, for facing, and
 * for being shared rather than rebuilt. The table-driven tests fetch a mesh per row, compare its
 * bounds, then walk its index list three at a time, adding up cross products to judge winding and
 * closure. Other tests compare mesh pointers to prove sharing, or rebuild one local mesh to check
 * that its version and bounds follow. An Engine is constructed first in each test, before a mesh
 * is requested or built.
 */
#include <gtest/gtest.h>

#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

namespace {

struct Shape {
    PrimitiveType type;
    size_t vertices, triangles;  // 0: not fixed by the shape
    Vec3 min, max;
    // Picks the area-sum check. An open shape has to skip it: the unit Quad's two cross products,
    // each of length 1, add up to 2 instead of cancelling.
    bool closed;
};

TEST(Primitives, ShapesHaveConsistentNormalsUvsAndSizes) {
    Engine engine;
    const Shape shapes[] = {
        {PrimitiveType::Cube, 24, 12, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {PrimitiveType::Plane, 121, 200, {-5, 0, -5}, {5, 0, 5}, false},
        {PrimitiveType::Quad, 4, 2, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false},
        {PrimitiveType::Cylinder, 0, 0, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        {PrimitiveType::Sphere, 0, 0, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {PrimitiveType::Capsule, 0, 0, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        {PrimitiveType::Ring, 0, 0, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(Primitives::AssetName(s.type));
        Mesh* m = Primitives::Get(s.type);
        ASSERT_NE(m, nullptr);
        if (s.vertices) {
            EXPECT_EQ(m->vertexCount(), s.vertices);
        }
        if (s.triangles) {
            EXPECT_EQ(m->triangleCount(), s.triangles);
        }
        // These are ASSERTs because the loops below index normals and uvs by vertex number and
        // step through indices in threes; a wrong size must end the test before anything reads
        // past an array.
        ASSERT_EQ(m->normals.size(), m->vertexCount());
        ASSERT_EQ(m->uvs.size(), m->vertexCount());
        ASSERT_EQ(m->indices.size() % 3, 0u);
        ASSERT_GT(m->triangleCount(), 0u);

        Vec3 lo, hi;
        m->Bounds(lo, hi);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(lo[k], s.min[k], 1e-4f);
            EXPECT_NEAR(hi[k], s.max[k], 1e-4f);
        }
        for (size_t i = 0; i < m->vertexCount(); ++i) {
            EXPECT_NEAR(glm::length(m->normals[i]), 1.f, 1e-4f);
            // The small margin lets a coordinate computed as 0 or 1 be off by float rounding.
            EXPECT_GE(m->uvs[i].x, -1e-5f);
            EXPECT_LE(m->uvs[i].x, 1.f + 1e-5f);
            EXPECT_GE(m->uvs[i].y, -1e-5f);
            EXPECT_LE(m->uvs[i].y, 1.f + 1e-5f);
        }
        // Every triangle faces the way its vertex normals say; a closed
        // shape's outward faces cancel out.
        Vec3 areaSum(0.f);
        int misfacing = 0;
        for (size_t i = 0; i < m->indices.size(); i += 3) {
            uint32_t a = m->indices[i], b = m->indices[i + 1], c = m->indices[i + 2];
            // Runs before the positions are read, so a bad index stops the test instead of reading
            // out of bounds.
            ASSERT_LT(std::max({a, b, c}), m->vertexCount());
            Vec3 face = glm::cross(m->positions[b] - m->positions[a], m->positions[c] - m->positions[a]);
            // The cross product points where the winding order faces, with twice the triangle's
            // area as its length. Using <= also counts a triangle of zero area, whose dot product
            // is 0, as misfacing.
            if (glm::dot(face, m->normals[a] + m->normals[b] + m->normals[c]) <= 0.f) ++misfacing;
            areaSum += face;
        }
        EXPECT_EQ(misfacing, 0);
        if (s.closed) {
            EXPECT_NEAR(glm::length(areaSum), 0.f, 1e-3f);
        }
    }
}

TEST(Primitives, FacingDirections) {
    Engine engine;
    EXPECT_EQ(Primitives::Quad()->normals[0], Vec3(0, 0, -1));
    EXPECT_EQ(Primitives::Plane()->normals[0], Vec3(0, 1, 0));
    EXPECT_EQ(Primitives::Ring()->normals[0], Vec3(0, 0, -1));
    // Sphere normals point out from the centre.
    Mesh* s = Primitives::Sphere();
    // Every seventh vertex is a sample. Normalizing the position gives the outward direction only
    // because the sphere is centred on the origin.
    for (size_t i = 0; i < s->vertexCount(); i += 7)
        EXPECT_NEAR(glm::dot(s->normals[i], glm::normalize(s->positions[i])), 1.f, 1e-4f);
    // The ring leaves its hole open.
    Mesh* r = Primitives::Ring();
    for (const Vec3& p : r->positions) EXPECT_GE(glm::length(p), 0.4f - 1e-4f);
}

TEST(Primitives, SharedThroughTheAssetLibrary) {
    Engine engine;
    Mesh* cube = Primitives::Cube();
    // Compares pointers: a second call must return the same mesh, not an equal copy.
    EXPECT_EQ(Primitives::Cube(), cube);
    EXPECT_EQ(AssetLibrary::Current().Find<Mesh>("Builtin/Cube"), cube);
    SceneObject* o = Primitives::CreatePrimitive(PrimitiveType::Cube);
    EXPECT_EQ(o->name(), "Cube");
    EXPECT_EQ(o->GetComponent<MeshFilter>()->mesh.get(), cube);
    ASSERT_NE(o->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(o->GetComponent<MeshRenderer>()->sharedMaterial(), Material::Default());
}

TEST(Primitives, BuildersTakeSizes) {
    Engine engine;
    Mesh m;
    Primitives::BuildCube(m, {2, 4, 6});
    Vec3 lo, hi;
    m.Bounds(lo, hi);
    // Sizes are full edge lengths around the origin, so {2, 4, 6} reaches half of each. Halves of
    // these are exact in float, which allows plain equality.
    EXPECT_EQ(hi, Vec3(1, 2, 3));
    // Read before the same mesh is refilled, so the comparison below proves that rebuilding raises
    // the version.
    uint64_t v = m.version();
    Primitives::BuildRing(m, 1.f, 2.f, 8);
    EXPECT_GT(m.version(), v);  // rebuilt meshes are re-uploaded
    // Both counts fit 8 segments: two rims of 8 + 1 vertices make 18, and two triangles per
    // segment make 16.
    EXPECT_EQ(m.vertexCount(), 18u);
    EXPECT_EQ(m.triangleCount(), 16u);
    // The box is kept per version: the rebuilt ring has its own, not the cube's.
    m.Bounds(lo, hi);
    // A box left over from the cube would give 1 here and 3 for hi.z. Its lo.y is also -2, so x
    // and z are the checks that tell the two apart.
    EXPECT_NEAR(hi.x, 2.f, 1e-4f);
    EXPECT_NEAR(lo.y, -2.f, 1e-3f);
    EXPECT_NEAR(hi.z, 0.f, 1e-6f);
}

}  // namespace

namespace {

// The round shapes in fewer segments keep the full shape's size and face
// outward, in far fewer triangles; shapes that are not round have one form.
TEST(Primitives, FewerSegmentsKeepTheSizeAndFacingInFarFewerTriangles) {
    Engine engine;
    struct Case {
        PrimitiveType type;
        PrimitiveDetail detail;
        // An upper limit, not an exact count; the Cube row's 12 equals its full triangle count.
        size_t mostTriangles;
    };
    const Case cases[] = {
        {PrimitiveType::Sphere, PrimitiveDetail::Round, 224},  {PrimitiveType::Sphere, PrimitiveDetail::Small, 48},
        {PrimitiveType::Capsule, PrimitiveDetail::Round, 144}, {PrimitiveType::Capsule, PrimitiveDetail::Small, 64},
        {PrimitiveType::Cylinder, PrimitiveDetail::Round, 64}, {PrimitiveType::Cylinder, PrimitiveDetail::Small, 32},
        {PrimitiveType::Cube, PrimitiveDetail::Small, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Primitives::AssetName(c.type) + " detail " + std::to_string(static_cast<int>(c.detail)));
        Mesh* full = Primitives::Get(c.type);
        Mesh* m = Primitives::Get(c.type, c.detail);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(Primitives::Get(c.type, c.detail), m) << "made once, then shared";
        EXPECT_LE(m->triangleCount(), c.mostTriangles);
        // A cube has nothing to simplify, so asking for less detail must return the very same
        // mesh, while a round shape must get a separate one.
        if (c.type == PrimitiveType::Cube) EXPECT_EQ(m, full);
        else EXPECT_NE(m, full);
        Vec3 lo, hi, fullLo, fullHi;
        m->Bounds(lo, hi);
        full->Bounds(fullLo, fullHi);
        for (int k = 0; k < 3; ++k) {
            // Compared with the full mesh rather than fixed numbers, so a coarse shape whose
            // vertices miss an extreme point of the round one fails.
            EXPECT_NEAR(lo[k], fullLo[k], 1e-4f);
            EXPECT_NEAR(hi[k], fullHi[k], 1e-4f);
        }
        Vec3 areaSum(0.f);
        int misfacing = 0;
        for (size_t i = 0; i < m->indices.size(); i += 3) {
            uint32_t a = m->indices[i], b = m->indices[i + 1], d = m->indices[i + 2];
            Vec3 face = glm::cross(m->positions[b] - m->positions[a], m->positions[d] - m->positions[a]);
            if (glm::dot(face, m->normals[a] + m->normals[b] + m->normals[d]) <= 0.f) ++misfacing;
            areaSum += face;
        }
        EXPECT_EQ(misfacing, 0);
        // A gap left by a dropped triangle would show up as that triangle's doubled area.
        EXPECT_NEAR(glm::length(areaSum), 0.f, 1e-3f) << "still closed";
    }
}

}  // namespace
