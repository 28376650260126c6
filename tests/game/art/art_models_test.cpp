#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/art/brush_model.h"
#include "game/art/furniture_models.h"
#include "game/art/room_model.h"
#include "game/art/tape_dispenser_model.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "support/mesh_corners.h"

// The props made in code: each piece is where the game needs it (the
// brush's bristle tip at its model's origin, the dispenser's cutter at its
// foot, the room around the wall and never over it), and none can be hit.

namespace {


int CollidersUnder(SceneObject& root) { return static_cast<int>(root.GetComponentsInChildren<Collider>(true).size()); }

}  // namespace

// Lowered onto the wall (the model's origin on it), the brush touches it
// with its bristles' tip and everything else stands off toward the camera.
TEST(ArtModels, TheBrushStandsOnItsBristleTip) {
    Engine engine;
    for (float scale : {0.5f, 1.f, 1.5f}) {  // the three brush sizes
        SCOPED_TRACE(scale);
        SceneObject* model = SceneObject::Create("Brush Model");
        model->transform().SetLocalScale(Vec3(scale));
        auto* paint = AssetLibrary::Current().Create<Material>("Test Paint " + std::to_string(scale));
        const Art::BrushModel brush = Art::BuildBrush(model->transform(), nullptr, paint);
        ASSERT_NE(brush.bristles, nullptr);
        ASSERT_EQ(brush.bristles->sharedMaterials.size(), 2u);
        EXPECT_EQ(brush.bristles->sharedMaterials[1].get(), paint) << "the paint shows on the bristles";

        const std::vector<Vec3> tuft = MeshCorners(brush.bristles->transform());
        float nearest = 1e9f;
        for (const Vec3& c : MeshCorners(model->transform())) {
            EXPECT_LE(c.z, 0.05f * scale) << "nothing of the brush goes into the wall";
            nearest = std::min(nearest, c.z);
        }
        // The tuft reaches the origin: its tip is where the brush paints.
        float tipReach = 1e9f;
        for (const Vec3& c : tuft) tipReach = std::min(tipReach, glm::length(Vec2(c.x, c.y)) + std::max(c.z, 0.f));
        EXPECT_LT(tipReach, Art::kTuftRadius * 1.5f * scale);
        EXPECT_LT(nearest, -Art::kHandleLength * 0.5f * scale) << "the handle rises toward the camera";
        EXPECT_EQ(CollidersUnder(*model), 0);
    }
}

TEST(ArtModels, TheDispenserCutsAtItsFootAndItsRollSpins) {
    Engine engine;
    SceneObject* model = SceneObject::Create("Tape Machine Model");
    SceneObject* roll = SceneObject::Create("Tape Top", &model->transform());
    roll->transform().SetLocalPosition({0.f, Art::kRollHeight, -0.1f});
    Art::BuildTapeDispenser(model->transform(), roll->transform());
    EXPECT_EQ(CollidersUnder(*model), 0);

    SceneObject* cutter = model->transform().Find("Cutter") ? model->transform().Find("Cutter")->sceneObject() : nullptr;
    ASSERT_NE(cutter, nullptr);
    EXPECT_NEAR(cutter->transform().position().y, 0.f, 1e-4f) << "the strip leaves at the machine's point";
    // Above its foot, all of it: the strip is laid under the roll.
    for (const Vec3& c : MeshCorners(model->transform())) EXPECT_GE(c.y, -0.05f);

    // The machine turns the roll about z; the mark on its face goes round, the roll stays put.
    Transform* mark = roll->transform().Find("Tape Mark");
    ASSERT_NE(mark, nullptr);
    const Vec3 centre = roll->transform().position(), before = mark->position();
    roll->transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
    EXPECT_EQ(roll->transform().position(), centre);
    EXPECT_GT(glm::distance(mark->position(), before), 0.1f);
    EXPECT_NEAR(glm::distance(Vec2(mark->position()), Vec2(centre)), glm::distance(Vec2(before), Vec2(centre)), 1e-4f);
}

// The room frames the wall: nothing of it lies over the wall's face, so no
// part of the wall the player paints is hidden, and nothing can be hit.
TEST(ArtModels, TheRoomFramesTheWallWithoutCoveringIt) {
    Engine engine;
    const Vec2 centre{0.f, 0.65f}, size{5.f, 7.5f};
    SceneObject* room = Art::BuildRoom(nullptr, centre, size);
    EXPECT_EQ(CollidersUnder(*room), 0);
    for (const char* piece : {"Floor", "Skirting", "Side Wall Left", "Side Wall Right", "Cornice"})
        EXPECT_NE(room->transform().Find(piece), nullptr) << piece;
    const Vec2 lo = centre - size * 0.5f, hi = centre + size * 0.5f;
    for (Transform* piece : room->transform().children()) {
        Vec3 mn(1e9f), mx(-1e9f);
        for (const Vec3& c : MeshCorners(*piece)) {
            mn = glm::min(mn, c);
            mx = glm::max(mx, c);
        }
        const bool overWall = mn.x < hi.x - 1e-3f && mx.x > lo.x + 1e-3f && mn.y < hi.y - 1e-3f && mx.y > lo.y + 1e-3f;
        EXPECT_FALSE(overWall) << piece->sceneObject()->name() << " covers the wall";
    }
}

// The furniture stands on its foot at its origin, as tall and as narrow as
// its model says (so a level can place it beside the screens' buttons), is
// rounded (no part of it a bare box) and cannot be hit.
TEST(ArtModels, TheFurnitureStandsOnItsFootWithinItsSize) {
    Engine engine;
    struct Case {
        const char* name;
        SceneObject* (*build)(Transform*, const std::string&, const Color&);
        float height, radius;
    };
    const Case cases[] = {{"Lamp", &Art::BuildFloorLamp, Art::kFloorLampHeight, Art::kFloorLampRadius},
                          {"Plant", &Art::BuildPlant, Art::kPlantHeight, Art::kPlantRadius}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* model = c.build(nullptr, c.name, Color(0.9f, 0.7f, 0.7f, 1.f));
        model->transform().SetLocalPosition({1.f, -3.f, -0.6f});
        EXPECT_EQ(model->name(), c.name);
        EXPECT_EQ(CollidersUnder(*model), 0);
        Vec3 mn(1e9f), mx(-1e9f);
        for (const Vec3& corner : MeshCorners(model->transform())) {
            mn = glm::min(mn, corner);
            mx = glm::max(mx, corner);
        }
        EXPECT_NEAR(mn.y, -3.f, 0.02f) << "its foot on the floor";
        EXPECT_NEAR(mx.y - mn.y, c.height, 0.02f);
        for (float half : {mx.x - 1.f, 1.f - mn.x, mx.z + 0.6f, -0.6f - mn.z}) EXPECT_LE(half, c.radius + 1e-3f);
        EXPECT_GT(mx.x - mn.x, c.radius) << "not a post";
        for (auto* filter : model->GetComponentsInChildren<MeshFilter>(true))
            EXPECT_NE(filter->mesh.get(), Primitives::Cube()) << filter->sceneObject()->name() << " is a bare box";
    }
}
