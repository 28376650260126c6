/*
 * Drives the transition controller through simulated frames and checks where its two panels and
 * logo end up. CloseScreen brings the panels from their parked positions to the centre, and
 * OpenScreen takes them back and switches the images off. Both accept an action to call when the
 * effect ends and a delay that comes before it. The fixture builds the small object tree, and the
 * tests then advance time in steps of a sixtieth of a second and compare state before and after
 * the expected moment.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/level/transitions_controller.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/object/scene_object.h"
#include "platform/render/screen.h"
#include "platform/ui/image.h"

namespace {

class TransitionsControllerTest : public testing::Test {
protected:
    static constexpr float kStep = 1.f / 60.f;

    // The screen size is static state that outlives a test, so it is reset on both sides: a size
    // set by one test must not move the parked positions in the next.
    void SetUp() override { Screen::ResetSize(); }
    void TearDown() override { Screen::ResetSize(); }

    // Wires a controller to three new images. The layer stays inactive until the images and effect
    // time are set, so the controller does not start up with null fields. Each call overwrites
    // left, right and logo, which then refer to the newest controller's images only.
    TransitionsController* AddController(float effectTime = 0.5f) {
        SceneObject* layer = SceneObject::Create("Transitions");
        layer->SetActive(false);
        auto* controller = layer->AddComponent<TransitionsController>();
        left = SceneObject::Create("Left", &layer->transform())->AddComponent<Image>();
        right = SceneObject::Create("Right", &layer->transform())->AddComponent<Image>();
        logo = SceneObject::Create("Logo", &layer->transform())->AddComponent<Image>();
        controller->_closeImageLeft = left;
        controller->_closeImageRight = right;
        controller->_logo = logo;
        controller->_effectTime = effectTime;
        layer->SetActive(true);
        return controller;
    }

    void Run(float seconds) { engine.RunSeconds(seconds, kStep); }

    // Declared before the engine, so it is constructed first and destroyed last and also covers
    // the engine's own setup and teardown.
    LogCapture log;
    Engine engine;
    Image* left = nullptr;
    Image* right = nullptr;
    Image* logo = nullptr;
};

TEST_F(TransitionsControllerTest, ParksThePanelsAtHalfTheScreenInWholePixels) {
    struct Case {
        int width, height;
        Vec3 left, right;
    };
    // Half an odd size is rounded down: 1081 / 2 gives 540 and 1281 / 2 gives 640. The right
    // panel's position is the left one's with both signs turned.
    for (auto c : {Case{1080, 1920, {-540, 960, 0}, {540, -960, 0}}, Case{1081, 1920, {-540, 960, 0}, {540, -960, 0}},
                   Case{720, 1281, {-360, 640, 0}, {360, -640, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // The size must be set before the controller is added, because the parked positions are
        // worked out from it.
        Screen::SetSize(c.width, c.height);
        Engine local;
        auto* controller = AddController();
        EXPECT_EQ(controller->_firstPosLeftImage, c.left);
        EXPECT_EQ(controller->_firstPosRightImage, c.right);
        EXPECT_EQ(left->transform().localPosition(), c.left);
        EXPECT_EQ(right->transform().localPosition(), c.right);
        EXPECT_FALSE(left->sceneObject()->activeSelf());
        EXPECT_FALSE(right->sceneObject()->activeSelf());
        EXPECT_FALSE(logo->sceneObject()->activeSelf());
    }
}

TEST_F(TransitionsControllerTest, CoverMeetsInTheMiddleWhileTheLogoShrinksAndFadesIn) {
    auto* controller = AddController(0.5f);
    controller->CloseScreen();
    EXPECT_TRUE(left->sceneObject()->activeSelf());
    EXPECT_TRUE(right->sceneObject()->activeSelf());
    EXPECT_TRUE(logo->sceneObject()->activeSelf());
    EXPECT_FLOAT_EQ(logo->transform().localScale().x, 2.f);
    EXPECT_FLOAT_EQ(logo->alpha(), 0.f);
    // Half of the 0.5 s effect. Only a position strictly between parked and centre is asked for,
    // so the test does not depend on the easing curve.
    Run(0.25f);
    EXPECT_LT(left->transform().localPosition().x, 0.f);
    EXPECT_GT(left->transform().localPosition().x, -540.f);
    // 0.25 + 0.3 = 0.55 s, just past the end of the effect, so exact end values can be compared.
    Run(0.3f);
    EXPECT_EQ(left->transform().localPosition(), Vec3(0.f));
    EXPECT_EQ(right->transform().localPosition(), Vec3(0.f));
    EXPECT_FLOAT_EQ(logo->transform().localScale().x, 1.f);
    EXPECT_FLOAT_EQ(logo->alpha(), 1.f);
}

TEST_F(TransitionsControllerTest, UncoverParksThePanelsAndSwitchesEverythingOff) {
    auto* controller = AddController(0.5f);
    controller->CloseScreen();
    Run(0.6f);
    controller->OpenScreen();
    // 0.3 s is still inside the 0.5 s effect, so the panels must be on; the next 0.3 s takes it
    // past the end.
    Run(0.3f);
    EXPECT_TRUE(left->sceneObject()->activeSelf());
    Run(0.3f);
    EXPECT_EQ(left->transform().localPosition(), controller->_firstPosLeftImage);
    EXPECT_EQ(right->transform().localPosition(), controller->_firstPosRightImage);
    EXPECT_FALSE(left->sceneObject()->activeSelf());
    EXPECT_FALSE(right->sceneObject()->activeSelf());
    EXPECT_FALSE(logo->sceneObject()->activeSelf());
    // Alpha 0 and scale 2 are the values a cover starts the logo from, so the next one can begin
    // cleanly.
    EXPECT_FLOAT_EQ(logo->alpha(), 0.f);
    EXPECT_FLOAT_EQ(logo->transform().localScale().x, 2.f);
}

TEST_F(TransitionsControllerTest, ActionsComeAfterTheEffectTimePlusTheDelay) {
    struct Case {
        bool cover;
        float delay;  // <0: the one-argument form
        float expectedAt;
    };
    // The expected time is the 0.5 s effect plus the delay: 0.5 + 0.3 = 0.8 and 0.5 + 1 = 1.5.
    // Without a delay it is 0.5.
    for (auto c : {Case{true, -1.f, 0.5f}, Case{false, -1.f, 0.5f}, Case{false, 0.3f, 0.8f}, Case{true, 1.f, 1.5f}}) {
        SCOPED_TRACE(testing::Message() << "cover " << c.cover << " delay " << c.delay);
        Engine local;
        auto* controller = AddController(0.5f);
        // A negative value means not called yet, since an elapsed time cannot be below zero.
        float calledAt = -1.f;
        float start = Time::time();
        auto action = [&] { calledAt = Time::time() - start; };
        if (c.cover) c.delay < 0 ? controller->CloseScreen(action) : controller->CloseScreen(action, c.delay);
        else c.delay < 0 ? controller->OpenScreen(action) : controller->OpenScreen(action, c.delay);
        if (c.delay > 0) {
            EXPECT_FALSE(left->sceneObject()->activeSelf()) << "nothing moves before the delay";
        }
        // Brackets the call from both sides. For 0.8 s the action must still be pending at 0.75 s
        // and done by 0.85 s; the 0.02 s tolerance is a little more than one step of about 0.0167
        // s.
        local.RunSeconds(c.expectedAt - 0.05f, kStep);
        EXPECT_LT(calledAt, 0.f);
        local.RunSeconds(0.1f, kStep);
        EXPECT_NEAR(calledAt, c.expectedAt, 0.02f);
    }
}

TEST_F(TransitionsControllerTest, EmptyActionOnlyCovers) {
    auto* controller = AddController(0.5f);
    controller->CloseScreen(nullptr);
    Run(1.f);
    EXPECT_EQ(left->transform().localPosition(), Vec3(0.f));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TransitionsControllerTest, ChainedCoverThenUncoverFromTheCallback) {
    auto* controller = AddController(0.5f);
    std::vector<float> times;
    // The uncover is started from inside the cover's own callback, so the controller must accept a
    // new transition while it is finishing the last. The second call comes 0.3 + 0.5 = 0.8 s after
    // the first.
    controller->CloseScreen([&] {
        times.push_back(Time::time());
        controller->OpenScreen([&] { times.push_back(Time::time()); }, 0.3f);
    });
    Run(2.f);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[1] - times[0], 0.8f, 0.02f);
    EXPECT_FALSE(left->sceneObject()->activeSelf());
}

}  // namespace
