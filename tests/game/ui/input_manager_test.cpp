#include <cmath>
#include <vector>

#include "platform/store/settings_store.h"

#include "ui_test_scene.h"

namespace {

struct PointerCounts {
    int downs = 0, ups = 0;
    PointerCounts() {
        InputManager::OnPointerDown.Add([this] { ++downs; });
        InputManager::OnPointerUp.Add([this] { ++ups; });
    }
};

}  // namespace

// The same finger speed, in screen sizes per second, gives the same delta on
// every screen: deltas are measured on the 1080 x 1920 reference. A doubled
// frame time at that speed moves twice as far per frame, so the delta
// doubles (and its bound with it); the bounds cap a fast drag.
TEST(InputManager, DragDeltasAreMeasuredOnTheReferenceScreen) {
    struct Case { int width, height; float dt, screensPerFrame, deltaX, deltaY; };
    const Case cases[] = {
        {1080, 1920, 1.f / 60, 0.005f, 1080 * 0.005f / 60, 1920 * 0.005f / 60},
        {540, 960, 1.f / 60, 0.005f, 1080 * 0.005f / 60, 1920 * 0.005f / 60},
        {1440, 2560, 1.f / 60, 0.005f, 1080 * 0.005f / 60, 1920 * 0.005f / 60},
        {540, 960, 1.f / 30, 0.01f, 2 * 1080 * 0.005f / 60, 2 * 1920 * 0.005f / 60},
        {1080, 1920, 1.f / 60, 0.2f, 1.f, 1.f},  // clamped to the default bound
        {1080, 1920, 1.f / 60, -0.2f, -1.f, -1.f},
        {1080, 1920, 1.f / 30, 0.4f, 2.f, 2.f},  // the bound is a speed: twice as much in a frame twice as long
        {1080, 1920, 1.f / 240, 0.2f, 0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " dt " << c.dt << " " << c.screensPerFrame);
        Engine engine;
        Screen::SetSize(c.width, c.height);
        ScriptedInputSource& input = InputSystem::Current().Scripted();
        InputManager* manager = SceneObject::Create("Input")->AddComponent<InputManager>();
        const Vec2 start(c.width * 0.5f, c.height * 0.5f);
        const Vec2 step(c.width * c.screensPerFrame, c.height * c.screensPerFrame);
        input.QueueDown(start);
        engine.Step(c.dt);
        EXPECT_TRUE(manager->Clicked());
        EXPECT_FLOAT_EQ(manager->DeltaX(), 0.f) << "the press frame does not move";
        float total = 0.f;
        for (int i = 1; i <= 3; ++i) {
            input.QueueMove(start + step * static_cast<float>(i));
            engine.Step(c.dt);
            EXPECT_NEAR(manager->DeltaX(), c.deltaX, 1e-4f);
            EXPECT_NEAR(manager->DeltaY(), c.deltaY, 1e-4f);
            total += manager->DeltaX();
        }
        EXPECT_NEAR(manager->TotalDeltaX(), total, 1e-4f);
        input.QueueUp();
        engine.Step(c.dt);
        EXPECT_FALSE(manager->Clicked());
        EXPECT_EQ(manager->DeltaX(), 0.f);
        EXPECT_EQ(manager->TotalDeltaX(), 0.f);
        Screen::ResetSize();
    }
}

// A finger's movement moves a tool the same distance at any frame rate: the
// same one-second drag, slow or beyond the speed bound, sums to the same
// delta at 30, 60, 120 and 240 frames a second.
TEST(InputManager, TheSameDragSumsToTheSameDeltaAtAnyFrameRate) {
    struct Drag { float canvasPerSecond, total; };
    const Drag drags[] = {
        {1200.f, 1200.f / 60},  // within the bound: the movement over 60
        {6000.f, 60.f},         // past it: one bound per 60th of a second
    };
    for (const Drag& d : drags) {
        for (int fps : {30, 60, 120, 240}) {
            SCOPED_TRACE(testing::Message() << d.canvasPerSecond << " canvas/s at " << fps << " fps");
            Engine engine;
            Screen::SetSize(540, 960);  // half the canvas: a pixel is two canvas units
            ScriptedInputSource& input = InputSystem::Current().Scripted();
            InputManager* manager = SceneObject::Create("Input")->AddComponent<InputManager>();
            const float dt = 1.f / fps;
            const Vec2 start(100.f, 900.f);
            input.QueueDown(start);
            engine.Step(dt);
            for (int i = 1; i <= fps; ++i) {
                const float canvas = d.canvasPerSecond * i / fps;
                input.QueueMove(start + Vec2(canvas, -canvas) * 0.5f);
                engine.Step(dt);
            }
            EXPECT_NEAR(manager->TotalDeltaX(), d.total, 1e-3f * d.total);
            EXPECT_NEAR(manager->TotalDeltaY(), -d.total, 1e-3f * d.total);
            Screen::ResetSize();
        }
    }
}

// The smoothed swipe closes a fifth of its gap per 60th of a second, at any
// frame rate: t seconds after one step it is 0.8^(60 t) short.
TEST(InputManager, SmoothingFollowsAtTheSamePaceAtAnyFrameRate) {
    for (int fps : {30, 60, 120, 240}) {
        SCOPED_TRACE(testing::Message() << fps << " fps");
        Engine engine;
        Screen::SetSize(1080, 1920);
        ScriptedInputSource& input = InputSystem::Current().Scripted();
        InputManager* manager = SceneObject::Create("Input")->AddComponent<InputManager>();
        const float dt = 1.f / fps;
        input.QueueDown({500.f, 900.f});
        engine.Step(dt);
        input.QueueMove({554.f, 900.f});  // _delta.x becomes 6 x 0.05 and stays
        const int frames = fps / 4;
        for (int i = 0; i < frames; ++i) engine.Step(dt);
        const float gap = (manager->_delta.x - manager->SmoothDelta().x) / manager->_delta.x;
        EXPECT_NEAR(gap, std::pow(0.8f, 60.f * dt * frames), 1e-4f);
        Screen::ResetSize();
    }
}

TEST_F(UiGameTest, AHeldStillPointerYieldsNoDelta) {
    InputManager* manager = MakeInput();
    PointerCounts counts;
    script.QueueDown(Px({100, 100}));
    for (int i = 0; i < 10; ++i) {
        engine.Step(kDt);
        EXPECT_EQ(manager->DeltaX(), 0.f);
        EXPECT_EQ(manager->DeltaY(), 0.f);
        EXPECT_TRUE(manager->Clicked());
    }
    EXPECT_EQ(counts.downs, 1);
    EXPECT_EQ(counts.ups, 0);
    script.QueueUp();
    engine.Step(kDt);
    EXPECT_EQ(counts.ups, 1);
}

// A press on a control is no press for the tools, but its release is a
// release for them, and a drag that began on the control still moves them
// (from a zero first delta).
TEST_F(UiGameTest, APressOverUIRaisesNoPointerDownButItsReleaseRaisesPointerUp) {
    InputManager* manager = MakeInput();
    int clicks = 0;
    MakeButton("Button")->onClick.AddListener([&] { ++clicks; });
    PointerCounts counts;
    Tap(Px({0, 0}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(counts.downs, 0);
    EXPECT_EQ(counts.ups, 1);

    script.QueueDown(Px({0, 0}));
    engine.Step(kDt);
    EXPECT_EQ(counts.downs, 0);
    EXPECT_TRUE(manager->Clicked()) << "the hold step runs over UI too";
    script.QueueMove(Px({300, 0}));  // off the button
    engine.Step(kDt);
    EXPECT_GT(manager->DeltaX(), 0.f);
    script.QueueUp();
    engine.Step(kDt);
    EXPECT_EQ(counts.downs, 0);
    EXPECT_EQ(counts.ups, 2);

    // Pressing beside the control is a press for the tools.
    Tap(Px({400, 0}));
    EXPECT_EQ(counts.downs, 1);
    EXPECT_EQ(counts.ups, 3);
}

TEST_F(UiGameTest, TheFirstFrameOfADragThatBeganOverUIHasNoDelta) {
    InputManager* manager = MakeInput();
    MakeButton("Button");
    // Held before the manager's state knew of it: the manager picks the drag up where it is.
    script.QueueDown(Px({50, 0}));
    engine.Step(kDt);
    EXPECT_EQ(manager->DeltaX(), 0.f);
    script.QueueMove(Px({80, 0}));
    engine.Step(kDt);
    EXPECT_NEAR(manager->DeltaX(), 30.f * kDt, 1e-4f);
}

TEST_F(UiGameTest, DragOutputsFollowThePointer) {
    InputManager* manager = MakeInput();
    std::vector<Vec2> totals, deltas;
    manager->OnClickTotalDirection.Add([&](Vec2 v) { totals.push_back(v); });
    manager->OnClickDeltaDirection.Add([&](Vec2 v) { deltas.push_back(v); });
    script.QueueDown({540, 960});
    engine.Step(kDt);
    script.QueueMove({600, 900});
    engine.Step(kDt);
    ASSERT_EQ(deltas.size(), 2u);
    EXPECT_NEAR(deltas[1].x, 60.f * kDt, 1e-4f);
    EXPECT_NEAR(deltas[1].y, -60.f * kDt, 1e-4f);
    EXPECT_EQ(totals[1], Vec2(manager->TotalDeltaX(), manager->TotalDeltaY()));
    // Normalized movement, gained by xSensivity, accumulates and is smoothed.
    EXPECT_NEAR(manager->_delta.x, 6.f * 60.f / 1080.f, 1e-4f);
    EXPECT_GT(manager->SmoothDelta().x, 0.f);
    EXPECT_LT(manager->SmoothDelta().x, manager->_delta.x);
    script.QueueUp();
    engine.Step(kDt);
    EXPECT_EQ(deltas.back(), Vec2(0.f));
    EXPECT_EQ(totals.back(), Vec2(0.f));
    EXPECT_NEAR(manager->_delta.x, 6.f * 60.f / 1080.f, 1e-4f) << "never reset";
}

TEST_F(UiGameTest, EdgeBandsTellWhereTheHeldFingerIs) {
    InputManager* manager = MakeInput();
    struct Case { float x; bool left, right; };
    script.QueueDown({540, 960});
    engine.Step(kDt);
    for (auto c : {Case{100, true, false}, Case{540, false, false}, Case{1000, false, true}, Case{170, false, false}}) {
        SCOPED_TRACE(c.x);
        script.QueueMove({c.x, 960});
        engine.Step(kDt);
        EXPECT_EQ(manager->FingerOnLeftEdge, c.left);
        EXPECT_EQ(manager->FingerOnRightEdge, c.right);
    }
    script.QueueMove({100, 960});
    engine.Step(kDt);
    script.QueueUp();
    engine.Step(kDt);
    EXPECT_TRUE(manager->FingerOnLeftEdge) << "the flags keep their values after release";
}

TEST_F(UiGameTest, ASecondInputManagerRemovesItself) {
    InputManager* first = MakeInput();
    auto* second = SceneObject::Create("Input 2")->AddComponent<InputManager>();
    (void)second;
    engine.Step(kDt);
    EXPECT_EQ(InputManager::Instance(), first);
}
