/*
 * Checks ray casts and overlap queries on small scenes whose answers can be worked out by hand.
 * Each test builds its Engine first, then boxes or a textured quad, and asks Physics what it
 * finds. Several tests change a transform, a mesh or a collider and query again without stepping
 * the engine, so the query itself has to take in the change.
 */
#include <gtest/gtest.h>

#include "physics_test_helpers.h"
#include "platform/log/log.h"
#include "platform/object/asset.h"
#include "platform/object/lifetime.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_filter.h"

namespace {

// A 2 x 2 quad in the xy plane facing -z, uvs from (0,0) at the lower left.
Mesh* MakeQuad() {
    Mesh* m = AssetLibrary::Current().Create<Mesh>("quad");
    m->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    // Here u is (x + 1) / 2 and v is (y + 1) / 2, which the texture coordinates expected further
    // down rest on.
    m->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m->indices = {0, 1, 2, 0, 2, 3};
    m->MarkChanged();
    return m;
}

SceneObject* MakeQuadObject(const Vec3& position, const Vec3& scale) {
    SceneObject* o = SceneObject::Create("wall");
    o->transform().SetPosition(position);
    o->transform().SetLocalScale(scale);
    o->AddComponent<MeshFilter>()->mesh = MakeQuad();
    return o;
}

}  // namespace

TEST(Raycast, LayerMaskChoosesWhatTheRaySees) {
    Engine engine;
    SceneObject* stencil = MakeBox("stencil", {0, 0, 2}, {1, 1, 0.1f});
    SceneObject* wall = MakeBox("wall", {0, 0, 5}, {10, 10, 1});
    stencil->SetLayer(LayerMask::NameToLayer("Stencil"));
    wall->SetLayer(LayerMask::NameToLayer("Wall"));

    struct Case {
        uint32_t mask;
        const char* hit;  // nullptr: no hit
        float distance;
    };
    // Distances run to the front face, half the depth before the centre: 2 - 0.05 = 1.95 and 5 -
    // 0.5 = 4.5. The wall stands behind the stencil, so it is hit only when the mask leaves the
    // stencil out.
    const Case cases[] = {
        {LayerMask::kAll, "stencil", 1.95f},
        {LayerMask::GetMask("Wall"), "wall", 4.5f},
        {LayerMask::GetMask("Stencil"), "stencil", 1.95f},
        {LayerMask::GetMask("Wall", "Stencil"), "stencil", 1.95f},
        {LayerMask::GetMask("Ground"), nullptr, 0},
        {0u, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        RaycastHit hit;
        bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kUnlimited, c.mask);
        ASSERT_EQ(found, c.hit != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->sceneObject()->name(), c.hit);
        EXPECT_EQ(hit.transform, &hit.collider->transform());
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    }
}

TEST(Raycast, TriggersCanBeSkippedAndAllHitsComeNearestFirst) {
    Engine engine;
    // The last argument makes this box a trigger, which casts see unless told otherwise.
    MakeBox("zone", {0, 0, 1}, Vec3(0.5f), true);
    MakeBox("near", {0, 0, 3}, Vec3(0.5f));
    MakeBox("far", {0, 0, 6}, Vec3(0.5f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->sceneObject()->name(), "zone");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kUnlimited, LayerMask::kAll, false));
    EXPECT_EQ(hit.collider->sceneObject()->name(), "near");

    // The direction has length 2, yet distances must stay in world units: the far box is at 6 -
    // 0.25 = 5.75, not half that.
    auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 2});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->sceneObject()->name(), "zone");
    EXPECT_EQ(all[1].collider->sceneObject()->name(), "near");
    EXPECT_EQ(all[2].collider->sceneObject()->name(), "far");
    EXPECT_NEAR(all[2].distance, 5.75f, 1e-3f);
    // Front faces at 0.75 and 2.75 lie within the limit of 4; the one at 5.75 does not.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 4.f).size(), 2u);
}

TEST(Raycast, UnlimitedLengthReachesFarAndStaysPrecise) {
    Engine engine;
    MakeBox("far wall", {3, 2, 20000}, {100, 100, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 2, 0}, {0, 0, 1}, hit));
    // Near 20000 neighbouring floats are about 0.002 apart, so 0.01 allows only a few steps of
    // error.
    EXPECT_NEAR(hit.distance, 19999.f, 0.01f);
    EXPECT_NEAR(hit.point.x, 3.f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({3, 2, 0}, {0, 0, 1}, hit, 1000.f));
    EXPECT_FALSE(Physics::Raycast({3, 2, 0}, {0, 0, -1}, hit));
    EXPECT_FALSE(Physics::Raycast({3, 2, 0}, {0, 0, 0}, hit));  // no direction, no ray
}

TEST(Raycast, MeshColliderReportsTheTextureCoordinate) {
    Engine engine;
    // Scaled 2x along x: the quad spans x -2..2, y -1..1 at z = 5.
    SceneObject* wall = MakeQuadObject({0, 0, 5}, {2, 1, 1});
    wall->AddComponent<MeshCollider>();
    struct Case {
        Vec2 at;  // world x, y of the ray
        Vec2 uv;
    };
    // The scale is undone before x becomes u: world x 1.9 is local 0.95, so u = 1.95 / 2 = 0.975,
    // while y -0.9 gives v = 0.05. The ray at (-2, -1) meets the very corner, which counts as a
    // hit.
    const Case cases[] = {
        {{0, 0}, {0.5f, 0.5f}},        {{1, 0.5f}, {0.75f, 0.75f}}, {{-2, -1}, {0, 0}},
        {{-1, 0.5f}, {0.25f, 0.75f}},  {{1.9f, -0.9f}, {0.975f, 0.05f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({c.at.x, c.at.y, 0}, {0, 0, 1}, hit));
        EXPECT_NEAR(hit.distance, 5.f, 1e-3f);
        EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-3f);
        EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-3f);
        // Either triangle will do, as the ray through the centre meets the edge they share.
        EXPECT_GE(hit.triangleIndex, 0);
    }
    RaycastHit miss;
    EXPECT_FALSE(Physics::Raycast({2.1f, 0, 0}, {0, 0, 1}, miss));
}

TEST(Raycast, MeshColliderFollowsMeshEditsAndRejectsBrokenMeshes) {
    Engine engine;
    LogCapture capture;
    SceneObject* wall = MakeQuadObject({0, 0, 5}, {1, 1, 1});
    wall->AddComponent<MeshCollider>();
    // The mesh is edited in place, so the filter's pointer stays the same and MarkChanged has to
    // announce each edit.
    Mesh* mesh = wall->GetComponent<MeshFilter>()->mesh.get();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.5f, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-3f);

    for (auto& uv : mesh->uvs) uv.x = 1.f - uv.x;  // mirrored
    mesh->MarkChanged();
    ASSERT_TRUE(Physics::Raycast({0.5f, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-3f);

    // With four vertices, index 9 spoils the only triangle, so the collider must give up its old
    // shape and not go on answering with it.
    mesh->indices = {0, 1, 9};  // points past the vertices
    mesh->MarkChanged();
    EXPECT_FALSE(Physics::Raycast({0.5f, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no valid triangles"));

    SceneObject* bare = SceneObject::Create("bare");
    bare->AddComponent<MeshCollider>();
    engine.Step(kStep);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "MeshCollider on bare has no mesh"));
}

TEST(Raycast, BoxSwappedForMeshColliderAtRunTime) {
    Engine engine;
    SceneObject* wall = MakeQuadObject({0, 0, 5}, {1, 1, 1});
    auto* box = wall->AddComponent<BoxCollider>();
    // The box's front stands half its depth before the quad, so the distance tells which collider
    // answered: 4.5 for the box, 5 for the mesh.
    box->size = {2, 2, 1};
    engine.Step(kStep);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.5f, 0.5f, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_EQ(hit.textureCoord, Vec2(0.f));

    Destroy(box);
    auto* exact = wall->AddComponent<MeshCollider>();
    // The step comes before the lookup by base type, which must then find the new collider and not
    // the destroyed one.
    engine.Step(kStep);
    EXPECT_EQ(wall->GetComponent<Collider>(), exact);
    ASSERT_TRUE(Physics::Raycast({0.5f, 0.5f, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, exact);
    EXPECT_NEAR(hit.distance, 5.f, 1e-3f);
    EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-3f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-3f);
}

TEST(Raycast, SeesWhatGameCodeMovedThisFrame) {
    Engine engine;
    SceneObject* ground = MakeBox("ground", {0, 0, 0}, {10, 1, 10});
    engine.Step(kStep);
    // No step follows this move, so the cast itself has to pick it up: the top is now at -3 + 0.5
    // = -2.5.
    ground->transform().SetPosition({0, -3, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, -1, 0}, hit, 10.f));
    EXPECT_NEAR(hit.point.y, -2.5f, 1e-3f);
    ground->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, -1, 0}, hit, 10.f));
}

// A cast brings in only what changed since the last sync, and whatever
// changed between two casts of one frame the second sees.
TEST(Raycast, EachCastSeesWhatChangedSinceTheLast) {
    enum class Change { Nothing, MoveBox, MoveParent, GrowBox, AddBox, DisableBox };
    struct Case {
        Change change;
        bool hits;
        float y;  // where the ray down meets the top
    };
    // The top is the centre plus half the height: the moved box gives -3 + 0.5, the grown one 3 /
    // 2, and the added box, centred at 3, is met first at 3.5.
    const Case cases[] = {
        {Change::Nothing, true, 0.5f},   {Change::MoveBox, true, -2.5f}, {Change::MoveParent, true, 2.5f},
        {Change::GrowBox, true, 1.5f},   {Change::AddBox, true, 3.5f},   {Change::DisableBox, false, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.change));
        Engine engine;
        SceneObject* holder = SceneObject::Create("holder");
        SceneObject* ground = MakeBox("ground", {0, 0, 0}, {10, 1, 10});
        ground->transform().SetParent(&holder->transform());
        engine.Step(kStep);
        RaycastHit hit;
        // This cast brings the world up to date, so the change below falls between two casts with
        // no step in between.
        ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.f));
        EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
        switch (c.change) {
            case Change::Nothing: break;
            case Change::MoveBox: ground->transform().SetPosition({0, -3, 0}); break;
            case Change::MoveParent: holder->transform().SetPosition({0, 2, 0}); break;
            case Change::GrowBox: ground->GetComponent<BoxCollider>()->size = {10, 3, 10}; break;
            case Change::AddBox: MakeBox("step", {0, 3, 0}, Vec3(1.f)); break;
            case Change::DisableBox: ground->GetComponent<BoxCollider>()->SetEnabled(false); break;
        }
        // Nothing changes between these two casts, so the second must repeat the first: a change
        // once taken in must not be lost.
        for (int cast = 0; cast < 2; ++cast) {
            ASSERT_EQ(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.f), c.hits);
            if (c.hits) { EXPECT_NEAR(hit.point.y, c.y, 1e-3f); }
        }
    }
}

TEST(Overlap, SphereAndBoxFindNearbyColliders) {
    Engine engine;
    SceneObject* a = MakeBox("a", {0, 0, 0}, Vec3(0.2f));
    SceneObject* b = SceneObject::Create("b");
    b->transform().SetPosition({1, 0, 0});
    b->AddComponent<SphereCollider>()->radius = 0.25f;
    MakeBox("far", {10, 0, 0}, Vec3(0.2f));
    b->SetLayer(LayerMask::NameToLayer("Tape"));

    // Box a ends at x = 0.1 and b begins at 0.75, which is 0.4 and 0.25 from the centre, so both
    // lie within 0.6. Only the count is checked, so no order is fixed.
    auto near = Physics::OverlapSphere({0.5f, 0, 0}, 0.6f);
    ASSERT_EQ(near.size(), 2u);
    auto onlyTape = Physics::OverlapSphere({0.5f, 0, 0}, 0.6f, LayerMask::GetMask("Tape"));
    ASSERT_EQ(onlyTape.size(), 1u);
    EXPECT_EQ(onlyTape[0]->sceneObject(), b);
    auto boxed = Physics::OverlapBox({0, 0, 0}, Vec3(0.15f));
    ASSERT_EQ(boxed.size(), 1u);
    EXPECT_EQ(boxed[0]->sceneObject(), a);
    // This sphere spans x 4 to 6, between b's end at 1.25 and the far box's start at 9.9.
    EXPECT_TRUE(Physics::OverlapSphere({5, 0, 0}, 1.f).empty());
}
