/*
 * Checks where a TargetIndicator puts its arrow: on the target's screen point when that is
 * visible, otherwise on a rectangle inset from the screen edges, turned toward the target. The
 * fixture sets up a fixed screen, a camera and an indicator, and Target adds tracked objects to
 * them. Results are read through Find after a frame, or after Refresh, has recomputed them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/loop/engine.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/target_indicator.h"

namespace {

class TargetIndicatorTest : public testing::Test {
protected:
    void SetUp() override {
        // The expected pixels rest on this size and the margin of 50: the centre is (540, 960),
        // and the arrow may range over x 50 to 1030 and y 50 to 1870.
        Screen::SetSize(1080, 1920);
        auto* camObj = SceneObject::Create("Main Camera");
        // Nothing here hands the camera to the indicator, which has to find it by itself.
        camObj->SetTag("MainCamera");
        camera = camObj->AddComponent<Camera>();  // at the origin looking down +Z
        indicator = SceneObject::Create("Indicator")->AddComponent<TargetIndicator>();
        indicator->edgeMargin = 50.f;
    }

    // The returned transform is the key that Find, SetTargetActive and RemoveTarget take.
    Transform* Target(Vec3 pos) {
        auto* o = SceneObject::Create("Cursor");
        o->transform().SetPosition(pos);
        indicator->AddTarget(&o->transform());
        return &o->transform();
    }

    // Declared first, so the engine exists before SetUp creates objects. The two pointers below
    // are not owned by the fixture.
    Engine engine;
    Camera* camera = nullptr;
    TargetIndicator* indicator = nullptr;
};

TEST_F(TargetIndicatorTest, OnScreenTargetHasItsArrowAtItsScreenPoint) {
    Transform* t = Target({1, 2, 10});
    engine.Step(1 / 60.f);
    const IndicatorTarget* it = indicator->Find(t);
    ASSERT_NE(it, nullptr);
    EXPECT_TRUE(it->shown);
    EXPECT_TRUE(it->onScreen);
    // Taking the expected point from the camera itself keeps the test independent of the field of
    // view.
    Vec3 sp = camera->WorldToScreenPoint({1, 2, 10});
    EXPECT_NEAR(it->arrowPosition.x, sp.x, 1e-3f);
    EXPECT_NEAR(it->arrowPosition.y, sp.y, 1e-3f);
}

TEST_F(TargetIndicatorTest, OffScreenTargetsSitOnTheInsetEdgePointingAtThem) {
    // The position is in world units, the arrow in pixels from the bottom left, and the angle in
    // degrees counterclockwise from pointing right.
    struct Case { Vec3 pos; Vec2 arrow; float angle; };
    const Case cases[] = {
        {{100, 0, 10}, {1030, 960}, 0.f},      // far right
        {{-100, 0, 10}, {50, 960}, 180.f},     // far left
        {{0, 100, 10}, {540, 1870}, 90.f},     // far above
        {{0, -100, 10}, {540, 50}, -90.f},     // far below
        {{0, 0, -10}, {540, 50}, -90.f},       // straight behind: pointed down
        {{-5, 0, -10}, {50, 960}, 180.f},      // behind, to the left: mirrored to the left edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pos.x << "," << c.pos.y << "," << c.pos.z);
        Transform* t = Target(c.pos);
        // Recomputes the arrows at once, so no frame is needed for each case.
        indicator->Refresh();
        const IndicatorTarget* it = indicator->Find(t);
        ASSERT_NE(it, nullptr);
        EXPECT_TRUE(it->shown);
        EXPECT_FALSE(it->onScreen);
        EXPECT_NEAR(it->arrowPosition.x, c.arrow.x, 0.5f);
        EXPECT_NEAR(it->arrowPosition.y, c.arrow.y, 0.5f);
        EXPECT_NEAR(it->arrowAngle, c.angle, 0.1f);
        indicator->RemoveTarget(t);
    }
}

TEST_F(TargetIndicatorTest, DiagonalTargetLandsOnTheEdgeTowardIt) {
    Transform* t = Target({40, 60, 10});
    engine.Step(1 / 60.f);
    const IndicatorTarget* it = indicator->Find(t);
    ASSERT_NE(it, nullptr);
    ASSERT_FALSE(it->onScreen);
    Vec2 center{540, 960};
    // Half the inset rectangle measures 540 - 50 = 490 by 960 - 50 = 910, the limits used below.
    Vec2 d = it->arrowPosition - center;
    // On the inset rectangle: touching one side, inside the other.
    bool onSide = std::abs(std::abs(d.x) - 490.f) < 0.5f || std::abs(std::abs(d.y) - 910.f) < 0.5f;
    EXPECT_TRUE(onSide);
    EXPECT_LE(std::abs(d.x), 490.5f);
    EXPECT_LE(std::abs(d.y), 910.5f);
    // Pointing from the centre toward the target's screen point.
    Vec2 toTarget = it->screenPosition - center;
    EXPECT_NEAR(it->arrowAngle, std::atan2(toTarget.y, toTarget.x) * math::kRad2Deg, 1e-3f);
    // The arrow must lie on the line from the centre to the target. Clamping x and y separately
    // could keep it on the edge and still move it off that line.
    EXPECT_NEAR(glm::dot(glm::normalize(d), glm::normalize(toTarget)), 1.f, 1e-5f);
}

TEST_F(TargetIndicatorTest, FollowsTheTargetEachFrameAndHonoursActiveFlags) {
    Transform* t = Target({0, 0, 10});
    engine.Step(1 / 60.f);
    EXPECT_TRUE(indicator->Find(t)->onScreen);
    t->SetPosition({100, 0, 10});
    engine.Step(1 / 60.f);
    EXPECT_FALSE(indicator->Find(t)->onScreen);

    indicator->SetTargetActive(t, false);
    engine.Step(1 / 60.f);
    EXPECT_FALSE(indicator->Find(t)->shown);
    // Switched back on before the object is hidden, so that only the inactive object can account
    // for the next result.
    indicator->SetTargetActive(t, true);
    t->sceneObject()->SetActive(false);  // a hidden cursor is not pointed at
    engine.Step(1 / 60.f);
    EXPECT_FALSE(indicator->Find(t)->shown);
    t->sceneObject()->SetActive(true);
    engine.Step(1 / 60.f);
    EXPECT_TRUE(indicator->Find(t)->shown);

    camera->SetEnabled(false);  // nothing to see with
    engine.Step(1 / 60.f);
    EXPECT_FALSE(indicator->Find(t)->shown);
    camera->SetEnabled(true);

    // The transform must not be used after this. The entry may outlast the Destroy call, and the
    // list has to be empty only after the second frame.
    Destroy(t->sceneObject());
    engine.Step(1 / 60.f);
    engine.Step(1 / 60.f);
    EXPECT_TRUE(indicator->targets.empty());
}

TEST_F(TargetIndicatorTest, AddingTwiceKeepsOneEntry) {
    Transform* t = Target({0, 0, 10});
    // Adding a known target again makes no second entry but does take over the new active flag.
    indicator->AddTarget(t, false);
    ASSERT_EQ(indicator->targets.size(), 1u);
    EXPECT_FALSE(indicator->targets[0].active);
    EXPECT_TRUE(indicator->RemoveTarget(t));
    // A target that is no longer listed gives false, not an error.
    EXPECT_FALSE(indicator->RemoveTarget(t));
}

}  // namespace
