/*
 * Bends a flat strip of known size and compares vertices and normals with positions worked out by
 * hand. The deformer draws a copy through the MeshFilter and leaves the original mesh alone;
 * changes to its settings or to the original show up after a frame, or at once through Apply. The
 * tests also cover when it recomputes, what it gives back on destruction and which setups it
 * reports as errors.
 */
#include <gtest/gtest.h>

#include "platform/deform/bend_deformer.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/asset.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"

namespace {

// A tape strip: 0.1 wide in x, running along z from 0 to 1, in 40 segments.
Mesh* MakeStrip() {
    // 41 rows of two vertices make 82, left then right, so the last one is the right corner of the
    // far end. Bending needs the many rows: vertices can move, but the triangles between them stay
    // flat.
    Mesh* m = AssetLibrary::Current().Create<Mesh>("strip");
    const int segments = 40;
    for (int i = 0; i <= segments; ++i) {
        const float z = static_cast<float>(i) / segments;
        m->positions.push_back({-0.05f, 0.f, z});
        m->positions.push_back({0.05f, 0.f, z});
        m->uvs.push_back({0.f, z});
        m->uvs.push_back({1.f, z});
        m->normals.push_back({0, 1, 0});
        m->normals.push_back({0, 1, 0});
    }
    for (uint32_t i = 0; i < segments; ++i) {
        // a and a + 1 are the near row, a + 2 and a + 3 the far one. This order winds both
        // triangles so that their right-handed normal is +Y, like the stored normals.
        const uint32_t a = 2 * i;
        m->indices.insert(m->indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    m->MarkChanged();
    return m;
}

// Sets up a strip ready to bend. The engine is the first member because the strip and the object
// are created in its world, and members are built in order.
struct BentStrip {
    Engine engine;
    Mesh* strip = MakeStrip();
    SceneObject* object = SceneObject::Create("tape bend");
    MeshFilter* filter = object->AddComponent<MeshFilter>();
    BendDeformer* bend = nullptr;

    BentStrip() {
        filter->mesh = strip;
        // Added only after the filter has its mesh, since the deformer takes its original from
        // there.
        bend = object->AddComponent<BendDeformer>();
    }
    Vec3 FarEnd() const { return bend->deformedMesh()->positions.back(); }  // (0.05, 0, 1)
};

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST(BendDeformer, AngleAndOffsetZeroLeaveTheStripAsItIs) {
    BentStrip s;
    ASSERT_NE(s.bend->deformedMesh(), nullptr);
    EXPECT_EQ(s.filter->mesh.get(), s.bend->deformedMesh());  // the deformed copy is drawn
    EXPECT_EQ(s.bend->originalMesh(), s.strip);
    // Compared exactly and without running a frame: the copy exists as soon as the component is
    // added, and a zero angle must not bring in rounding.
    EXPECT_EQ(s.bend->deformedMesh()->positions, s.strip->positions);
    EXPECT_EQ(s.bend->deformedMesh()->normals, s.strip->normals);
    EXPECT_EQ(s.bend->deformedMesh()->indices, s.strip->indices);
}

TEST(BendDeformer, BendMovesTheFarEndRoundTheAxis) {
    const float pi = math::kPi;
    struct Case { float angle; float offsetY; Vec3 farEnd; Vec3 farNormal; };
    // About +X, along +Z: the strip turns toward -Y (a right-handed turn).
    // Bent over 0.1, radius r = 0.1 / angle; the rest carries on straight.
    const float r90 = 0.1f / (pi / 2);
    const float r180 = 0.1f / pi;
    // At 90 degrees r is 0.1 / 1.571 = 0.064. The quarter turn ends at y = -0.064, z = 0.064, and
    // the remaining 0.9 runs straight down to y = -0.964. With offset 0.5 only 0.4 remains. At 180
    // degrees r is 0.032: the half turn ends 0.064 below its start, and the rest runs back to z =
    // -0.9.
    const Case cases[] = {
        {90.f, 0.f, {0.05f, -(r90 + 0.9f), r90}, {0, 0, 1}},
        {-90.f, 0.f, {0.05f, r90 + 0.9f, r90}, {0, 0, -1}},
        {90.f, 0.5f, {0.05f, -(r90 + 0.4f), 0.5f + r90}, {0, 0, 1}},
        {180.f, 0.f, {0.05f, -2 * r180, -0.9f}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " offset " << c.offsetY);
        BentStrip s;
        s.bend->SetAngle(c.angle);
        s.bend->SetOffset(Vec3(0, c.offsetY, 0));
        s.engine.RunFrames(1);  // recomputed in LateUpdate
        ExpectNear(s.FarEnd(), c.farEnd);
        ExpectNear(s.bend->deformedMesh()->normals.back(), c.farNormal);
        // Before the bend nothing moves; the original is never touched.
        for (size_t i = 0; i < s.strip->positions.size(); ++i) {
            // The offset's y is measured along the strip, so it is compared with z here.
            if (s.strip->positions[i].z <= c.offsetY) ExpectNear(s.bend->deformedMesh()->positions[i], s.strip->positions[i]);
        }
        EXPECT_EQ(s.strip->positions.back(), Vec3(0.05f, 0, 1));
    }
}

TEST(BendDeformer, RecomputesOnlyWhenSomethingChanged) {
    BentStrip s;
    // The version goes up when the mesh is rewritten, so an unchanged number after three frames
    // means no work was done.
    const uint64_t v0 = s.bend->deformedMesh()->version();
    s.engine.RunFrames(3);
    EXPECT_EQ(s.bend->deformedMesh()->version(), v0);
    s.bend->SetAngle(45.f);
    s.engine.RunFrames(1);
    EXPECT_GT(s.bend->deformedMesh()->version(), v0);
    const uint64_t v1 = s.bend->deformedMesh()->version();
    // A changed original (another strip length) is picked up too.
    s.strip->positions.back().z = 2.f;
    // The vertex was written straight into the vector, so the strip is marked as changed before
    // the frame that should pick it up.
    s.strip->MarkChanged();
    s.engine.RunFrames(1);
    EXPECT_GT(s.bend->deformedMesh()->version(), v1);
    // Back to zero: the strip lies flat again.
    s.bend->SetAngle(0.f);
    // Apply recomputes on the spot, so no frame is needed before the comparison.
    s.bend->Apply();
    EXPECT_EQ(s.bend->deformedMesh()->positions, s.strip->positions);
}

TEST(BendDeformer, DestroyedDeformerGivesTheOriginalBackAndBadSetupsAreErrors) {
    {
        BentStrip s;
        s.bend->SetAngle(90.f);
        s.bend->Apply();
        // Copied while the bent mesh still exists; the name is needed afterwards to show that the
        // library no longer has it.
        const std::string name = s.bend->deformedMesh()->assetName();
        Destroy(s.bend);
        s.engine.RunFrames(1);
        EXPECT_EQ(s.filter->mesh.get(), s.strip);
        EXPECT_EQ(AssetLibrary::Current().Find(name), nullptr);
    }
    {
        Engine engine;
        LogCapture log;
        SceneObject::Create("no filter")->AddComponent<BendDeformer>();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "needs a MeshFilter"));
    }
    {
        BentStrip s;
        LogCapture log;
        // The strip runs along z, and a strip can't be bent about its own length. The error is
        // logged and the copy stays flat despite the 30 degrees.
        s.bend->SetAxis(BendAxis::Z);
        s.bend->SetAngle(30.f);
        s.bend->Apply();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "bends about the axis it runs along"));
        EXPECT_EQ(s.bend->deformedMesh()->positions, s.strip->positions);
    }
}
