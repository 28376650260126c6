/*
 * Drives a CameraBrain that poses a real camera from whichever virtual camera is live, and checks
 * the choice and the blend between two of them. The tests change priorities, enabled flags or
 * blend settings, and the brain acts on them at the next engine step. Expected positions come from
 * counting fixed steps, so the number of frames run before each check matters.
 */
#include <gtest/gtest.h>

#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"
#include "platform/render/virtual_camera.h"

namespace {

// At 0.05 s a frame, 20 frames make one second and a two-second blend takes 40.
constexpr float kDt = 0.05f;

// Starts each test with A live and one step already run. The engine is a member, so it exists
// before SetUp creates any objects; the other pointers are plain views that the fixture does not
// delete.
class CameraBrainTest : public testing::Test {
protected:
    void SetUp() override {
        auto* o = SceneObject::Create("Main Camera");
        o->SetTag("MainCamera");
        cam = o->AddComponent<Camera>();
        brain = o->AddComponent<CameraBrain>();
        // A wins at first with 10 against 0. The two differ in x, yaw and field of view, so a
        // blend shows in all three.
        a = MakeVirtual("A", {0, 0, 0}, 0.f, 40.f, 10);
        b = MakeVirtual("B", {10, 0, 0}, 90.f, 80.f, 0);
        engine.Step(kDt);  // the first live camera is taken at once
    }

    // Setting the priority after AddComponent is early enough, since the brain chooses during a
    // step.
    VirtualCamera* MakeVirtual(const char* name, Vec3 pos, float yaw, float fov, int priority) {
        auto* o = SceneObject::Create(name);
        o->transform().SetPosition(pos);
        o->transform().SetEulerAngles({0, yaw, 0});
        auto* v = o->AddComponent<VirtualCamera>();
        v->fieldOfView = fov;
        v->Priority = priority;
        return v;
    }

    float Yaw() const { return cam->transform().eulerAngles().y; }
    float X() const { return cam->transform().position().x; }

    Engine engine;
    Camera* cam = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* a = nullptr;
    VirtualCamera* b = nullptr;
};

TEST_F(CameraBrainTest, FirstLiveCameraIsTakenAtOnce) {
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40.f);
}

TEST_F(CameraBrainTest, CutJumpsToTheNewCameraInTheSameFrame) {
    brain->defaultBlend = CameraBlend::Cut();
    b->Priority = 20;
    engine.Step(kDt);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(X(), 10.f, 1e-4f);
    EXPECT_NEAR(Yaw(), 90.f, 1e-2f);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 80.f);
}

TEST_F(CameraBrainTest, EaseInOutPassesTheEasedPointsOnGameTime) {
    brain->defaultBlend = CameraBlend::EaseInOut(2.f);
    b->Priority = 20;
    engine.Step(kDt);  // the switch begins here: nothing has moved yet
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    EXPECT_NEAR(X(), 0.f, 1e-4f);

    engine.RunFrames(10, kDt);  // a quarter of the way: 3t^2 - 2t^3 = 0.15625
    // x goes from 0 to 10, so the eased 0.15625 gives 1.5625; a linear blend would be at 2.5.
    EXPECT_NEAR(X(), 1.5625f, 1e-3f);

    engine.RunFrames(10, kDt);  // half time: the midpoint in position, angle and lens
    EXPECT_NEAR(X(), 5.f, 1e-3f);
    EXPECT_NEAR(Yaw(), 45.f, 0.05f);
    EXPECT_NEAR(cam->fieldOfView, 60.f, 1e-2f);
    EXPECT_TRUE(brain->IsBlending());

    // These bring the total to 40 frames, the full two seconds.
    engine.RunFrames(20, kDt);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(X(), 10.f, 1e-4f);
    // Once live, the camera follows the virtual camera.
    b->transform().SetPosition({12, 1, 0});
    engine.Step(kDt);
    EXPECT_NEAR(X(), 12.f, 1e-4f);
}

TEST_F(CameraBrainTest, ChangingTheDefaultBlendMidwayOnlyAffectsTheNextSwitch) {
    brain->defaultBlend = CameraBlend::EaseInOut(2.f);
    b->Priority = 20;
    engine.Step(kDt);
    engine.RunFrames(10, kDt);
    brain->defaultBlend = CameraBlend::Cut();  // too late for the blend under way
    engine.RunFrames(10, kDt);
    EXPECT_TRUE(brain->IsBlending());
    // activeBlend reports the blend under way, which keeps its own style after defaultBlend has
    // changed.
    EXPECT_EQ(brain->activeBlend().style, CameraBlendStyle::EaseInOut);
    EXPECT_NEAR(X(), 5.f, 1e-3f);
    engine.RunFrames(20, kDt);
    EXPECT_NEAR(X(), 10.f, 1e-4f);

    // The next switch uses the cut.
    b->Priority = 0;
    // B is back at 0, below A's 10, so lowering a priority starts a switch just as raising one
    // does.
    engine.Step(kDt);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(X(), 0.f, 1e-4f);
}

TEST_F(CameraBrainTest, BlendPausesWithTheGameClock) {
    brain->defaultBlend = CameraBlend::EaseInOut(1.f);
    b->Priority = 20;
    engine.Step(kDt);
    // 0.2 s into a one-second blend, so the camera is between the two poses when the clock stops.
    engine.RunFrames(4, kDt);
    float before = X();
    Time::SetTimeScale(0.f);
    // A whole second of frames, enough to finish the blend if it ignored the time scale.
    engine.RunFrames(20, kDt);
    EXPECT_NEAR(X(), before, 1e-5f);
    Time::SetTimeScale(1.f);
    // Another second on top of the earlier 0.2 s takes the blend past its end.
    engine.RunFrames(20, kDt);
    EXPECT_NEAR(X(), 10.f, 1e-4f);
}

TEST_F(CameraBrainTest, HighestPriorityWinsAndDisablingTheLiveOneFallsBack) {
    brain->defaultBlend = CameraBlend::Cut();
    // Priorities are now A 10, B 12 and C 15, so taking away the live camera should fall back in
    // the order C, B, A.
    auto* c = MakeVirtual("C", {0, 5, 0}, 0.f, 60.f, 15);
    b->Priority = 12;
    engine.Step(kDt);
    EXPECT_EQ(brain->ActiveVirtualCamera(), c);
    EXPECT_NEAR(cam->transform().position().y, 5.f, 1e-4f);

    c->SetEnabled(false);
    engine.Step(kDt);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);

    // Deactivating the whole object must rule a camera out just as disabling its component does.
    b->sceneObject()->SetActive(false);
    engine.Step(kDt);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);

    // Among equal priorities the most recently enabled is live.
    c->Priority = 10;
    // C now ties with A at 10, and this later enabling decides it.
    c->SetEnabled(true);
    engine.Step(kDt);
    EXPECT_EQ(brain->ActiveVirtualCamera(), c);

    // With no virtual camera left the camera stays where it is.
    a->SetEnabled(false);
    c->SetEnabled(false);
    engine.Step(kDt);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    // The height of 5 is C's, the last pose taken before every virtual camera was off.
    EXPECT_NEAR(cam->transform().position().y, 5.f, 1e-4f);
}

TEST_F(CameraBrainTest, FollowAndLookAtShapeThePose) {
    brain->defaultBlend = CameraBlend::Cut();
    auto* target = SceneObject::Create("Target");
    target->transform().SetPosition({3, 0, 10});
    b->Follow.Reset(&target->transform());
    b->followOffset = {0, 2, -6};
    b->LookAt.Reset(&target->transform());
    b->Priority = 20;
    // Follow puts the camera at (3, 0, 10) + (0, 2, -6) = (3, 2, 4), so B's own x of 10 no longer
    // counts.
    engine.Step(kDt);
    EXPECT_NEAR(X(), 3.f, 1e-4f);
    EXPECT_NEAR(cam->transform().position().z, 4.f, 1e-4f);
    Vec3 toTarget = glm::normalize(target->transform().position() - cam->transform().position());
    // Both vectors have unit length, so a dot product of 1 means the camera looks straight at the
    // target.
    EXPECT_NEAR(glm::dot(cam->transform().forward(), toTarget), 1.f, 1e-4f);
}

}  // namespace
