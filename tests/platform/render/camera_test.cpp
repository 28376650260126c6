/*
 * Checks a camera's conversions between world, viewport and screen space, and the rules that
 * choose the main camera. Conversions are tested by going there and back, against the matrices,
 * and with views simple enough to work out by hand. They depend on the global Screen size, which
 * the fixture sets before each test and restores afterwards. The main camera depends on tags,
 * enabled state and the order of creation.
 */
#include <gtest/gtest.h>

#include "platform/object/lifetime.h"

#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace {

// The caller picks the tolerance, as the check through a ray is looser than the direct round trip.
void ExpectNear(const Vec3& a, const Vec3& b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Screen size is static state, so without the reset in TearDown the portrait 1080 x 1920 would
// carry over into later tests of the same run.
class CameraTest : public testing::Test {
protected:
    void SetUp() override { Screen::SetSize(1080, 1920); }
    void TearDown() override { Screen::ResetSize(); }

    // The pose is off the origin and turned about all three axes, so a conversion that mixes up
    // axes or skips part of the rotation can't pass by luck.
    Camera* MakeCamera(bool orthographic) {
        auto* o = SceneObject::Create("Camera");
        o->transform().SetPosition({1.f, 4.f, -8.f});
        o->transform().SetEulerAngles({20.f, 30.f, 5.f});
        auto* c = o->AddComponent<Camera>();
        c->orthographic = orthographic;
        c->fieldOfView = 50.f;
        c->orthographicSize = 6.f;
        return c;
    }

    Engine engine;
};

TEST_F(CameraTest, ScreenAndWorldConversionsInvertEachOther) {
    // All of these lie in front of the camera, which the check on the ray distance below relies
    // on.
    const Vec3 points[] = {{0, 0, 0}, {1, 4, 0}, {-3, 2, 5}, {2.5f, -1, 12}, {0.1f, 7, -2}, {8, 8, 20}};
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera(ortho);
        for (const Vec3& p : points) {
            SCOPED_TRACE(testing::Message() << (ortho ? "ortho " : "persp ") << p.x << "," << p.y << "," << p.z);
            Vec3 s = cam->WorldToScreenPoint(p);
            // z is the distance along the camera's forward.
            EXPECT_NEAR(s.z, glm::dot(p - cam->transform().position(), cam->transform().forward()), 1e-3f);
            ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-3f);
            // The ray through the point's pixel passes through the point.
            Ray ray = cam->ScreenPointToRay({s.x, s.y});
            EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
            // The direction has unit length, so this is the distance along the ray to the spot
            // nearest p. If the ray passes through p, that spot is p itself.
            float along = glm::dot(p - ray.origin, ray.direction);
            EXPECT_GT(along, 0.f);
            ExpectNear(ray.GetPoint(along), p, 2e-3f);
        }
        // Leaves only the next round's camera active.
        cam->sceneObject()->SetActive(false);
    }
}

TEST_F(CameraTest, ScreenPointsCountPixelsFromTheBottomLeft) {
    auto* o = SceneObject::Create("Camera");
    auto* cam = o->AddComponent<Camera>();  // at the origin looking down +Z
    cam->fieldOfView = 90.f;
    // A point straight ahead falls on the middle of the screen, 1080 / 2 and 1920 / 2.
    Vec3 center = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(center.x, 540.f, 1e-3f);
    EXPECT_NEAR(center.y, 960.f, 1e-3f);
    // With a 90 degree vertical view, y = z is the top edge of the screen.
    Vec3 top = cam->WorldToScreenPoint({0, 10, 10});
    EXPECT_NEAR(top.y, 1920.f, 1e-2f);
    Vec3 right = cam->WorldToScreenPoint({1, 0, 10});
    EXPECT_GT(right.x, 540.f);
    // At distance 10 a 90 degree view reaches 10 down, and the aspect narrows the side to 10 x
    // 1080 / 1920 = 5.625.
    Vec3 bottomLeft = cam->ViewportToWorldPoint({0, 0, 10});
    ExpectNear(bottomLeft, {-10.f * 1080.f / 1920.f, -10.f, 10.f}, 1e-3f);
    // A point behind the camera has a negative distance.
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0.f);
}

TEST_F(CameraTest, MatricesAgreeWithTheConversions) {
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera(ortho);
        // The order matters: the view matrix is applied to the point first, then the projection.
        Mat4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
        for (Vec3 p : {Vec3(0, 0, 0), Vec3(-3, 2, 5), Vec3(2.5f, -1, 12)}) {
            Vec4 clip = vp * Vec4(p, 1.f);
            Vec3 ndc = Vec3(clip) / clip.w;
            Vec3 v = cam->WorldToViewportPoint(p);
            // Maps the -1 to 1 range after the divide onto the viewport's 0 to 1, so the centre,
            // 0, becomes 0.5.
            EXPECT_NEAR(ndc.x * 0.5f + 0.5f, v.x, 1e-4f);
            EXPECT_NEAR(ndc.y * 0.5f + 0.5f, v.y, 1e-4f);
        }
        cam->sceneObject()->SetActive(false);
    }
}

TEST_F(CameraTest, ViewportRectPlacesScreenPoints) {
    Camera* cam = MakeCamera(false);
    // x, y, width and height as fractions of the screen: the right half and the lower half, 540
    // pixels wide and 960 high.
    cam->rect = {0.5f, 0.f, 0.5f, 0.5f};
    Vec4 r = cam->pixelRect();
    EXPECT_FLOAT_EQ(r.x, 540.f);
    EXPECT_FLOAT_EQ(r.z, 540.f);
    EXPECT_FLOAT_EQ(r.w, 960.f);
    Vec3 s = cam->ViewportToScreenPoint({0.5f, 0.5f, 3.f});
    // The middle of the rect is 540 + 0.5 x 540 = 810 across and 0.5 x 960 = 480 up.
    EXPECT_FLOAT_EQ(s.x, 810.f);
    EXPECT_FLOAT_EQ(s.y, 480.f);
    Vec3 p{-2, 3, 9};
    // Both directions have to apply the rect, or its offset would remain in the result.
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p, 1e-3f);
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto* a = SceneObject::Create("A")->AddComponent<Camera>();
    auto* b = SceneObject::Create("B")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), a);
    // The tag beats the order of creation, but only while the camera is enabled and its object
    // active, as the next steps show one at a time.
    b->sceneObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), b);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::main(), a);
    b->SetEnabled(true);
    b->sceneObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), a);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// Cameras are kept in a registry, yet the first made still wins, whatever
// order they were enabled in, and a destroyed one is never main.
TEST_F(CameraTest, MainKeepsTheOrderTheCamerasWereMadeIn) {
    auto* a = SceneObject::Create("A")->AddComponent<Camera>();
    auto* b = SceneObject::Create("B")->AddComponent<Camera>();
    a->sceneObject()->SetTag("MainCamera");
    b->sceneObject()->SetTag("MainCamera");
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    a->SetEnabled(true);  // enabled after b, made before it
    EXPECT_EQ(Camera::main(), a);
    b->depth = -1.f;
    // The list is sorted by depth, lowest first, so B at -1 leads although it was made second.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a}));
    // No step follows, so the destroyed camera has to stop being main at once and not at the end
    // of the frame.
    Destroy(a->sceneObject());
    EXPECT_EQ(Camera::main(), b);
}

TEST_F(CameraTest, ScreenSizeDrivesAspect) {
    Camera* cam = MakeCamera(true);
    EXPECT_NEAR(cam->aspect(), 1080.f / 1920.f, 1e-6f);
    // The aspect follows the screen with no engine step between.
    Screen::SetSize(1920, 1080);
    EXPECT_NEAR(cam->aspect(), 1920.f / 1080.f, 1e-6f);
    // Each side is raised to at least 1, which also keeps a zero height out of the aspect's
    // division.
    Screen::SetSize(0, -5);  // never a zero-sized screen
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
}

}  // namespace
