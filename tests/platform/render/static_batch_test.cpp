/*
 * Builds small scenes of primitives, runs StaticBatching::Combine on a root object and checks what
 * appears beneath it. Piece places each primitive and gives it a shared material; after the call
 * the tests look at the parts' renderers, then at the batch objects under the root with their
 * merged mesh and caster boxes. Position, material, active state and shadow flag must all be set
 * before Combine runs, because the results checked depend on them.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/paint/paintable_texture.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/static_batch.h"

namespace {

// Position and scale are local to the parent. The renderer is used without a null check, so the
// primitive must come with a MeshRenderer. Pieces given the same Material pointer are candidates
// for one batch.
SceneObject* Piece(PrimitiveType type, const char* name, Transform* parent, const Vec3& at, const Vec3& scale,
                   Material* material) {
    SceneObject* o = Primitives::CreatePrimitive(type, name, parent);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale(scale);
    o->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    return o;
}

// Parts merge by material into batches under the root, in the root's own
// space, their renderers off; what must draw apart (see-through, painted,
// switched off) is left as it was.
TEST(StaticBatch, PartsMergeByMaterialAndWhatMustDrawApartIsLeft) {
    Engine engine;
    Material* red = Material::Shared("batch red", Color(1.f, 0.f, 0.f, 1.f));
    Material* blue = Material::Shared("batch blue", Color(0.f, 0.f, 1.f, 1.f));
    Material* glass = Material::Shared("batch glass", Color(1.f, 1.f, 1.f, 0.5f));
    SceneObject* root = SceneObject::Create("Scenery");
    // The root stands away from the origin so that root space and world space differ: part A's
    // left side is at x = 0 in the root's space but at x = 10 in the world, and the bounds check
    // below tells the two apart.
    root->transform().SetPosition({10.f, 0.f, 0.f});
    SceneObject* model = SceneObject::Create("Model", &root->transform());
    model->transform().SetLocalPosition({1.f, 0.f, 2.f});
    SceneObject* a = Piece(PrimitiveType::Cube, "A", &model->transform(), {0.f, 1.f, 0.f}, Vec3(2.f), red);
    SceneObject* b = Piece(PrimitiveType::Sphere, "B", &model->transform(), {3.f, 0.f, 0.f}, Vec3(1.f), red);
    SceneObject* c = Piece(PrimitiveType::Cube, "C", &root->transform(), {-2.f, 0.f, 0.f}, Vec3(1.f), blue);
    SceneObject* seeThrough = Piece(PrimitiveType::Cube, "Glass", &root->transform(), {}, Vec3(1.f), glass);
    SceneObject* painted = Piece(PrimitiveType::Quad, "Painted", &root->transform(), {}, Vec3(1.f), red);
    // It shares the red material with A and B, so the component alone is what keeps it out of
    // their batch.
    painted->AddComponent<PaintableTexture>();
    SceneObject* hidden = Piece(PrimitiveType::Cube, "Hidden", &root->transform(), {}, Vec3(1.f), red);
    // Switching the object off leaves the renderer's own flag on, which is why this one is still
    // expected to be enabled after the merge.
    hidden->SetActive(false);
    c->GetComponent<MeshRenderer>()->castShadows = false;

    // The result counts merged parts, not batches: A, B and C make 3, though they end in two
    // batches.
    EXPECT_EQ(StaticBatching::Combine(root, "test/batch "), 3);
    for (SceneObject* merged : {a, b, c}) EXPECT_FALSE(merged->GetComponent<MeshRenderer>()->enabled());
    for (SceneObject* kept : {seeThrough, painted, hidden}) EXPECT_TRUE(kept->GetComponent<MeshRenderer>()->enabled());

    Transform* first = root->transform().Find("Static Batch 1");
    Transform* second = root->transform().Find("Static Batch 2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(root->transform().Find("Static Batch 3"), nullptr) << "two materials, one patch";
    EXPECT_EQ(first->sceneObject()->GetComponent<MeshRenderer>()->sharedMaterial(), red);
    EXPECT_EQ(second->sceneObject()->GetComponent<MeshRenderer>()->sharedMaterial(), blue);

    // The red batch holds the cube and the sphere, where they stood.
    Mesh* mesh = first->sceneObject()->GetComponent<MeshFilter>()->mesh.get();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->triangleCount(), Primitives::Cube()->triangleCount() + Primitives::Sphere()->triangleCount());
    // The root's offset of 10 cancels out here. The cube's vertices are expected first in the
    // merged mesh and in their own order, so index i is the same in both; a corner at local x =
    // -0.5 lands at 2 * -0.5 + 1 = 0.
    const Mat4 toRoot = root->transform().worldToLocalMatrix() * a->transform().localToWorldMatrix();
    for (size_t i = 0; i < Primitives::Cube()->vertexCount(); ++i) {
        const Vec3 expected = Vec3(toRoot * Vec4(Primitives::Cube()->positions[i], 1.f));
        EXPECT_NEAR(glm::length(mesh->positions[i] - expected), 0.f, 1e-5f) << i;
    }
    Vec3 lo, hi;
    mesh->Bounds(lo, hi);
    EXPECT_NEAR(lo.x, 0.f, 1e-5f);   // the cube's left side, at 1 - 1
    EXPECT_NEAR(hi.x, 4.5f, 1e-5f);  // the sphere's right side, at 1 + 3 + 0.5

    // The parts' blobs go with the batch; one that cast none adds none.
    const StaticBatch* redBlobs = first->sceneObject()->GetComponent<StaticBatch>();
    const StaticBatch* blueBlobs = second->sceneObject()->GetComponent<StaticBatch>();
    ASSERT_NE(redBlobs, nullptr);
    ASSERT_NE(blueBlobs, nullptr);
    // One box for each casting part, in the root's space. The cube's centre is (0, 1, 0) + (1, 0,
    // 2) = (1, 1, 2) and its half size is 1, hence (0, 0, 1) to (2, 2, 3).
    ASSERT_EQ(redBlobs->castersMin.size(), 2u);
    EXPECT_NEAR(glm::length(redBlobs->castersMin[0] - Vec3(0.f, 0.f, 1.f)), 0.f, 1e-5f);
    EXPECT_NEAR(glm::length(redBlobs->castersMax[0] - Vec3(2.f, 2.f, 3.f)), 0.f, 1e-5f);
    EXPECT_TRUE(blueBlobs->castersMin.empty());
    // The batch's renderer casts nothing itself, as the boxes above already stand for its parts.
    EXPECT_FALSE(first->sceneObject()->GetComponent<MeshRenderer>()->castShadows);
}

// Far-apart parts of one material land in batches of their own patch, so
// the camera can still leave out what it does not see.
TEST(StaticBatch, FarApartPartsLandInPatchesOfTheirOwn) {
    Engine engine;
    Material* green = Material::Shared("batch green", Color(0.f, 1.f, 0.f, 1.f));
    SceneObject* root = SceneObject::Create("Scenery");
    struct Case {
        float patch;
        int batches;
    };
    // With a patch of 5 the cubes at 0.5 and 1.5 share a batch while those at 20 and 40 get one
    // each, so 3; a patch of 100 takes in all four.
    for (const Case c : {Case{5.f, 3}, Case{100.f, 1}}) {
        SCOPED_TRACE(c.patch);
        // Puts the previous case's group to sleep; on the first pass the root has no children yet.
        for (Transform* child : root->transform().children()) child->sceneObject()->SetActive(false);
        SceneObject* group = SceneObject::Create("Group", &root->transform());
        for (float x : {0.5f, 1.5f, 20.f, 40.f})
            Piece(PrimitiveType::Cube, "Cube", &group->transform(), {x, 0.f, 0.f}, Vec3(1.f), green);
        StaticBatching::Combine(group, "test/patch " + std::to_string(c.patch) + " ", c.patch);
        int batches = 0;
        // The cubes are children of the group too, so batches are told from them by their
        // StaticBatch component.
        for (Transform* child : group->transform().children()) batches += child->sceneObject()->GetComponent<StaticBatch>() ? 1 : 0;
        EXPECT_EQ(batches, c.batches);
    }
}

}  // namespace
