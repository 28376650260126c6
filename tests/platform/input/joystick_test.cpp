/*
 * Drives a Joystick component through a running Engine with scripted pointer and key events, and
 * reads the result back through Input::GetAxis. Each test queues events on the current input
 * system's script, steps the engine so that they take effect, then checks the axes and, in some
 * tests, whether the stick shows. The screen size and the input state are reached through static
 * calls, so the engine has to exist before either the script or the stick is asked for.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/joystick.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {
constexpr float kDt = 1.f / 60.f;

class JoystickTest : public testing::Test {
protected:
    // The size is set through a static call and not on this fixture, so without the reset a
    // half-size screen could carry over and change the radius in the next test.
    void TearDown() override { Screen::ResetSize(); }
    Engine engine;
    // Members initialise in the order declared: the engine stands before the script is looked up
    // and the stick is made.
    ScriptedInputSource& script = InputSystem::Current().Scripted();
    Joystick* stick = SceneObject::Create("Joystick")->AddComponent<Joystick>();
};
}  // namespace

TEST_F(JoystickTest, AxesFollowTheDragOverTheRadiusAndRecentreOnRelease) {
    // The axes are the drag over the radius, cut to length 1: 75 / 150 = 0.5, 300 / 150 is held at
    // 1, and the diagonal (300, 300) keeps its direction, so each axis is 1 / sqrt(2) = 0.7071.
    struct Step { Vec2 pointer; float h, v; };
    script.QueueDown({500, 500});
    engine.Step(kDt);
    EXPECT_TRUE(stick->visible());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    // Radius 150 units at a scale of 1 on the reference screen.
    for (auto s : {Step{{575, 500}, 0.5f, 0.f}, Step{{500, 350}, 0.f, -1.f}, Step{{800, 500}, 1.f, 0.f},
                   Step{{500 + 300, 500 + 300}, 0.7071f, 0.7071f}}) {
        SCOPED_TRACE(testing::Message() << s.pointer.x << "," << s.pointer.y);
        script.QueueMove(s.pointer);
        engine.Step(kDt);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), s.h, 1e-3f);
        EXPECT_NEAR(Input::GetAxis("Vertical"), s.v, 1e-3f);
        EXPECT_LE(glm::length(stick->axes()), 1.f + 1e-5f);
    }
    script.QueueUp();
    engine.Step(kDt);
    EXPECT_FALSE(stick->visible());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
}

// A slow frame gathers the down and the first moves of a drag: the stick is
// still centred where the finger went down, so a drag deflects it as far at
// 30 frames a second as at 240.
TEST_F(JoystickTest, ADragWhoseMovesShareTheDownsFrameIsCentredWhereItWentDown) {
    script.QueueDown({500, 500});
    script.QueueMove({540, 500});
    script.QueueMove({575, 500});
    engine.Step(kDt);
    EXPECT_EQ(Input::mousePosition(), Vec3(500, 500, 0)) << "the down's frame reports the down";
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    // Nothing new is queued; the moves that shared the down's frame show in this one.
    engine.Step(kDt);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-3f) << "75 of the radius' 150 from the down";
}

TEST_F(JoystickTest, RadiusScalesWithTheScreen) {
    Screen::SetSize(540, 960);  // half the reference: 75 pixels of radius
    script.QueueDown({100, 100});
    script.QueueMove({137.5f, 100}, 1);
    engine.RunFrames(2, kDt);
    // The finger moved 37.5 pixels and 37.5 / 75 = 0.5; an unscaled radius of 150 would give 0.25.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-3f);
}

TEST_F(JoystickTest, DragStartingOnAControlDoesNotMoveTheStick) {
    auto* canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    auto* button = SceneObject::Create("Button", &canvas->transform())->AddComponent<Image>();
    button->rectTransform()->SetSizeDelta({200, 200});  // centred: 440..640 x 860..1060
    // The press lands on the middle of the button, and the 300 pixels of drag would be a full
    // deflection if the stick took it.
    script.QueueDown({540, 960});
    script.QueueMove({840, 960}, 1);
    engine.RunFrames(2, kDt);
    EXPECT_FALSE(stick->visible());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
}

TEST_F(JoystickTest, ArrowKeysDriveTheAxesWhileTheStickRests) {
    script.Queue(InputEvent::KeyPress(Key::LeftArrow));
    script.Queue(InputEvent::KeyPress(Key::UpArrow));
    engine.Step(kDt);
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.f);
}

TEST_F(JoystickTest, DisabledStickReadsZero) {
    script.QueueDown({500, 500});
    script.QueueMove({650, 500}, 1);
    engine.RunFrames(2, kDt);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.f, 1e-3f);
    stick->SetEnabled(false);
    // The finger is still down and no step has run since, so disabling alone must zero the axis.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
}
