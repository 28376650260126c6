/*
 * Plays presses, holds, drags and releases on the brush and checks how the controller responds:
 * the delay before painting, the limits of movement, the bending bristles, the fill and the return
 * to rest. Hold and Drag take a number of frames, and a drag's vector is the pointer's movement in
 * each of them. The fixture's counters (starts, hits, fills, downs) show which events were raised.
 * Tests of painting itself first wait with HoldUntilPainting, as nothing is painted until the
 * delay has run out.
 */
#include <glm/geometric.hpp>

#include "brush_test_scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

// Held still with a delay of 1, the bar fills at 2.2 per second: the brush
// starts down after about 0.45 s, and the bar shows the progress meanwhile.
TEST_F(BrushScene, HoldingStillStartsPaintingAfterTheDelay) {
    Press();
    EXPECT_TRUE(controller->isMoveable());
    EXPECT_TRUE(bar->sceneObject()->activeSelf()) << "the loading bar shows while the timer runs";
    Hold(12);
    EXPECT_GT(bar->fillAmount(), 0.2f);
    EXPECT_LT(bar->fillAmount(), 1.f);
    EXPECT_EQ(starts, 0);
    // Counts the press as well as the 12 frames held. The limit of 120 ends the loop if the brush
    // never starts, so the test fails instead of hanging.
    int frames = 13;
    for (; frames < 120 && starts == 0; ++frames) engine.Step(kDt);
    EXPECT_EQ(starts, 1);
    // 1 / 2.2 is about 0.455 s; the margin covers a few frames of rounding.
    EXPECT_NEAR(frames * kDt, 1.f / 2.2f, 0.05f);
    EXPECT_FALSE(bar->sceneObject()->activeSelf());
    EXPECT_FALSE(controller->painting()) << "the bristles bend only once the brush is down";
    Hold(30);
    EXPECT_TRUE(controller->painting());
    EXPECT_NEAR(model->transform().localPosition().z, 0.f, 1e-4f) << "lowered onto the wall";
    EXPECT_EQ(starts, 1);
}

// Moving pauses the timer without resetting it; a release resets it.
TEST_F(BrushScene, DraggingPausesTheTimerAndReleaseResetsIt) {
    Press();
    Hold(12);
    const float progress = controller->passingTime();
    EXPECT_GT(progress, 0.f);
    // Forty frames of 0.036 add up to 1.44, just under the border at 1.5. At the border the brush
    // would stand still and the timer would run on.
    Drag({6, 0}, 40);  // 0.036 world units a frame, short of the border: never still
    EXPECT_EQ(starts, 0);
    EXPECT_FLOAT_EQ(controller->passingTime(), progress) << "kept while moving";
    EXPECT_LT(controller->passingTime(), 1.f);
    Release();
    EXPECT_FALSE(controller->isMoveable());
    EXPECT_EQ(controller->passingTime(), 0.f);
    EXPECT_EQ(bar->fillAmount(), 0.f);
    EXPECT_FALSE(bar->sceneObject()->activeSelf());
    // Long enough for the bar to fill if the release had left the timer running.
    Hold(60);
    EXPECT_EQ(starts, 0) << "a release before the bar is full paints nothing";
}

// Drags far past each side and then into a corner. The corner ends at 1.5 on both axes, so x and y
// are limited separately and not by distance from the centre.
TEST_F(BrushScene, TheRigNeverLeavesItsRectangle) {
    struct Case { Vec2 drag; Vec2 end; };
    for (auto c : {Case{{200, 0}, {1.5f, 0}}, Case{{-200, 0}, {-1.5f, 0}}, Case{{0, 200}, {0, 1.5f}},
                   Case{{0, -200}, {0, -1.5f}}, Case{{200, 200}, {1.5f, 1.5f}}}) {
        SCOPED_TRACE(testing::Message() << c.drag.x << "," << c.drag.y);
        // Each case starts from the middle again; the small z offset is there to show that
        // dragging leaves depth alone.
        rig->transform().SetPosition({0, 0, -0.04f});
        Press();
        Drag(c.drag * 0.05f, 40);
        const Vec3 p = rig->transform().position();
        EXPECT_NEAR(p.x, c.end.x, 1e-5f);
        EXPECT_NEAR(p.y, c.end.y, 1e-5f);
        EXPECT_FLOAT_EQ(p.z, -0.04f);
        Release();
        // The release leaves the pointer where the drag ended, so it is put back for the next
        // press.
        pointer = kCenter;
    }
}

// The button lies under the pointer, so the press belongs to the menu: no down event reaches the
// brush, and holding on for 60 frames starts nothing.
TEST_F(BrushScene, APressOnAMenuButtonDoesNotGrabTheBrush) {
    auto* canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    auto* buttonObject = SceneObject::Create("Button", &canvas->transform());
    buttonObject->AddComponent<Image>()->rectTransform()->SetSizeDelta({200, 200});
    buttonObject->AddComponent<Button>();
    Press();
    EXPECT_EQ(downs, 0);
    EXPECT_FALSE(controller->isMoveable());
    Hold(60);
    EXPECT_EQ(starts, 0);
    Release();  // runs the reset, harmlessly
    EXPECT_FALSE(controller->isMoveable());
    EXPECT_EQ(model->transform().localPosition(), Vec3(0, 0, -0.3f));
}

// While painting, the bristles follow the drag and splash once each time
// they swing past the threshold, alternating sides.
TEST_F(BrushScene, BristlesSplashAlternatelyAsTheyBend) {
    Press();
    ASSERT_TRUE(HoldUntilPainting());
    Hold(30);
    ASSERT_TRUE(controller->painting());
    // Tells whether a splash is playing and then clears it, so each call covers only what has
    // happened since the one before.
    auto splashed = [&] {
        const bool playing = splash->isPlaying();
        splash->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
        return playing;
    };
    // Throws away any splash left from lowering the brush.
    splashed();
    Drag({0, -1}, 1);
    EXPECT_FALSE(splashed()) << "bent by the drag, not yet past the threshold";
    EXPECT_LT(boneMiddle->transform().localRotation().x, -0.26f);
    Drag({0, -10}, 3);
    EXPECT_LT(boneMiddle->transform().localRotation().x, -0.28f);
    EXPECT_GE(boneMiddle->transform().localRotation().x, -0.2901f) << "clamped";
    EXPECT_TRUE(splashed());
    // The bristles are already bent to this side, so pushing further the same way crosses no new
    // threshold.
    Drag({0, -10}, 5);
    EXPECT_FALSE(splashed()) << "once per side";
    // The opposite drag swings them through the middle to the other side, which earns the next
    // splash.
    Drag({0, 10}, 12);
    EXPECT_GT(boneMiddle->transform().localRotation().x, 0.28f);
    EXPECT_TRUE(splashed());
    EXPECT_LE(std::abs(boneTip->transform().localRotation().z), 0.1201f);
    EXPECT_TRUE(controller->_brushAudio->isPlaying()) << "brushing sound while moving";
    Hold(3);
    EXPECT_FALSE(controller->_brushAudio->isPlaying()) << "paused while still";
}

// Still within 0.25 of where it went down at the 1.5 s mark, the brush
// fills every frame (and stops stroking) until it strays more than 2.0.
TEST_F(BrushScene, FillStartsWhenStillAndEndsForGoodWhenTheBrushStrays) {
    Press();
    ASSERT_TRUE(HoldUntilPainting());
    // 80 frames stop short of the mark and the next 15 pass it.
    Hold(80);
    EXPECT_FALSE(controller->IsFiil());
    Hold(15);
    ASSERT_TRUE(controller->IsFiil());
    const int fillsBefore = fills, hitsBefore = hits;
    Hold(10);
    EXPECT_EQ(fills, fillsBefore + 10) << "raised every frame, not once";
    EXPECT_EQ(hits, hitsBefore) << "filling replaces stroking";
    // The sphere starts at 0.1 and grows by 1.7 a second; at 60 frames a second, ten frames make
    // about 0.38. This is a lower bound, as the fill had already begun during the 15 frames
    // before.
    EXPECT_GT(painter->_paintSphere->radius(), 0.1f + 10 * kDt * 1.7f - 1e-4f);

    Drag({90, 0}, 30);  // a third of a unit a frame, clamped by the border at 1.5
    // Both drags are needed: at the right border the brush is only 1.5 from where it went down,
    // while the corner is about 2.12 away, past the limit of 2.0.
    Drag({0, 90}, 30);
    EXPECT_FALSE(controller->IsFiil());
    const int fillsAfter = fills;
    EXPECT_GT(hits, hitsBefore) << "stroking again";
    Drag({-90, -90}, 20);
    // Still for longer than the first fill needed, yet the same stroke does not fill again.
    Hold(120);
    EXPECT_EQ(fills, fillsAfter) << "at most one fill per stroke";
    Release();
    EXPECT_FALSE(controller->IsFiil());
}

// The brush is beyond the 0.25 allowance when the mark comes, and holding still afterwards does
// not make up for it.
TEST_F(BrushScene, MovingBeforeTheFillMarkPreventsFilling) {
    Press();
    ASSERT_TRUE(HoldUntilPainting());
    Drag({12, 0}, 10);  // 0.08 a frame: 0.8 away
    Hold(120);
    EXPECT_FALSE(controller->IsFiil());
    EXPECT_EQ(fills, 0);
}

// Painting and its flag end with the release itself, while the model and bones ease back over the
// frames that follow, hence the 40 frames before they are checked.
TEST_F(BrushScene, ReleaseRaisesTheModelAndStraightensTheBones) {
    Press();
    ASSERT_TRUE(HoldUntilPainting());
    Hold(30);
    Drag({0, -20}, 5);
    Release();
    EXPECT_FALSE(controller->painting());
    Hold(40);
    EXPECT_NEAR(glm::distance(model->transform().localPosition(), Vec3(0, 0, -0.3f)), 0.f, 1e-4f);
    EXPECT_NEAR(boneMiddle->transform().localRotation().x, 0.f, 1e-4f);
    EXPECT_NEAR(boneTip->transform().localRotation().x, 0.f, 1e-4f);
    EXPECT_FALSE(controller->_brushAudio->isPlaying());
}
