/*
 * Pins down how queued input turns into per-frame state. Events wait in a source, scripted or
 * live; an engine step takes those that are due and latches them, and the Input calls then read
 * that latched state for the rest of the frame. The main rule is that a press and its release land
 * in different frames, with later events held back behind a deferred one. Screen points, key names
 * and unknown axes are covered too.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/live_input_source.h"
#include "platform/input/scripted_input_source.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/render/screen.h"

namespace {
constexpr float kDt = 1.f / 60.f;

// The three answers a frame can give about the primary button. In the press frame down and held
// are both true; in the release frame only up is.
struct Flags {
    bool down, held, up;
};
Flags Pointer() { return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)}; }

// Compares the flags one by one, so a failure tells which of the three is wrong.
void ExpectPointer(Flags want) {
    Flags got = Pointer();
    EXPECT_EQ(got.down, want.down);
    EXPECT_EQ(got.held, want.held);
    EXPECT_EQ(got.up, want.up);
}
}  // namespace

TEST(InputSystem, DownAndUpFlagsLastExactlyOneFrame) {
    Engine engine;
    auto& script = InputSystem::Current().Scripted();
    script.QueueDown({100, 200});
    // Queuing alone changes nothing that Input reports; the step takes the event in.
    engine.Step(kDt);
    ExpectPointer({true, true, false});
    EXPECT_EQ(Input::mousePosition(), Vec3(100, 200, 0));
    engine.Step(kDt);
    ExpectPointer({false, true, false});
    script.QueueUp();
    engine.Step(kDt);
    ExpectPointer({false, false, true});
    EXPECT_EQ(Input::mousePosition(), Vec3(100, 200, 0)) << "an up without a position leaves the pointer";
    engine.Step(kDt);
    ExpectPointer({false, false, false});
    EXPECT_FALSE(Input::GetMouseButton(1)) << "only the primary button exists";
}

TEST(InputSystem, DownAndUpNeverShareAFrameAndLaterEventsKeepTheirOrder) {
    Engine engine;
    auto& script = InputSystem::Current().Scripted();
    script.QueueDown({10, 10});
    script.QueueUp();
    script.QueueMove({50, 60});  // after the up, so it waits with it
    script.Queue(InputEvent::KeyPress(Key::W));
    script.Queue(InputEvent::KeyRelease(Key::W));
    engine.Step(kDt);
    ExpectPointer({true, true, false});
    EXPECT_EQ(Input::mousePosition(), Vec3(10, 10, 0));
    EXPECT_FALSE(Input::GetKeyDown(Key::W)) << "queued after the deferred up";
    // The deferred up now goes through, and what was queued behind it follows in the same frame:
    // the move and the press of W. The release of W must wait again, because its press has just
    // landed.
    engine.Step(kDt);
    ExpectPointer({false, false, true});
    EXPECT_EQ(Input::mousePosition(), Vec3(50, 60, 0));
    EXPECT_TRUE(Input::GetKeyDown(Key::W));
    EXPECT_TRUE(Input::GetKey(Key::W));
    engine.Step(kDt);
    EXPECT_TRUE(Input::GetKeyUp(Key::W)) << "a key's down and up never share a frame either";
    EXPECT_FALSE(Input::GetKey(Key::W));
}

TEST(InputSystem, KeysPressedTogetherAndTapAcrossFrames) {
    Engine engine;
    auto& script = InputSystem::Current().Scripted();
    script.QueueKey(Key::W);
    script.QueueKey(Key::F);
    // The tap is queued after both keys and starts a frame later than their presses: the keys go
    // down in the first frame, the pointer in the second, and the pointer comes up in the third.
    script.QueueTap({5, 5}, 1);
    engine.Step(kDt);
    EXPECT_TRUE(Input::GetKeyDown(Key::W));
    EXPECT_TRUE(Input::GetKeyDown(Key::F));
    EXPECT_FALSE(Input::GetKeyDown(Key::C));
    ExpectPointer({false, false, false});
    engine.Step(kDt);
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
    EXPECT_TRUE(Input::GetKeyUp(Key::F));
    ExpectPointer({true, true, false});
    engine.Step(kDt);
    ExpectPointer({false, false, true});
    // Nothing is left over that could leak into a later frame.
    EXPECT_EQ(script.pendingCount(), 0u);
}

TEST(InputSystem, ReadsInsideTheFrameMatchWhatTheFrameLatched) {
    Engine engine;
    // Read both before and after the step: the early read must give false without using the event
    // up, or the frame would miss the press.
    InputSystem::Current().Scripted().QueueDown({1, 1});
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "reading before the frame consumes nothing";
    engine.Step(kDt);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST(InputSystem, TimedEventsWaitForTheirMoment) {
    Engine engine;
    auto& script = InputSystem::Current().Scripted();
    script.QueueAtTime(0.1, InputEvent::Down({3, 4}));
    // Four frames of 0.02 s reach only 0.08 s, short of the event's 0.1 s.
    engine.RunFrames(4, 0.02f);
    EXPECT_FALSE(Input::GetMouseButton(0));
    engine.Step(0.02f);  // the fifth frame starts at 0.1 s
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(engine.clock().frameCount, 5u);
}

TEST(InputSystem, MovePathStepsOncePerFrameAndLandsOnTheEnd) {
    Engine engine;
    auto& script = InputSystem::Current().Scripted();
    script.QueueMovePath({0, 0}, {100, 0}, 4);
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        engine.Step(kDt);
        xs.push_back(Input::mousePosition().x);
    }
    // 100 pixels over 4 frames make steps of 25. The starting point is not reported as a frame of
    // its own, and the last step lands exactly on the end.
    EXPECT_EQ(xs, (std::vector<float>{25, 50, 75, 100}));
}

TEST(LiveInputSource, FirstFingerIsThePointerAndOthersAreIgnored) {
    Engine engine;
    auto live = std::make_unique<LiveInputSource>();
    // The input system takes ownership of the source, so a plain pointer is kept for feeding
    // touches in afterwards.
    LiveInputSource* src = live.get();
    InputSystem::Current().SetSource(std::move(live));
    // Finger ids needn't start at 0. Finger 3 touches first and becomes the pointer, so the moves
    // and the release of finger 4 change neither the position nor the flags.
    src->TouchDown(3, {10, 20});
    src->TouchDown(4, {90, 90});
    engine.Step(kDt);
    ExpectPointer({true, true, false});
    EXPECT_EQ(Input::mousePosition(), Vec3(10, 20, 0));
    src->TouchMove(4, {80, 80});
    src->TouchUp(4, {80, 80});
    engine.Step(kDt);
    ExpectPointer({false, true, false});
    EXPECT_EQ(Input::mousePosition(), Vec3(10, 20, 0));
    src->TouchMove(3, {15, 25});
    // Move and release arrive in the same frame, and the release still reports the final position.
    src->TouchUp(3, {15, 25});
    engine.Step(kDt);
    ExpectPointer({false, false, true});
    EXPECT_EQ(Input::mousePosition(), Vec3(15, 25, 0));
}

TEST(ScriptedInputSource, ReferencePointsBecomePixelsFromTheBottom) {
    struct Case { int w, h; Vec2 ref, px; };
    // Reference points count from the top-left of a 1080 by 1920 screen, pixels from the bottom.
    // On 540 by 960 the scale is one half, so (100, 100) becomes x = 50 and y = 960 - 50 = 910.
    for (auto c : {Case{1080, 1920, {0, 0}, {0, 1920}}, Case{1080, 1920, {540, 960}, {540, 960}},
                   Case{540, 960, {100, 100}, {50, 910}}, Case{720, 1280, {1080, 1920}, {720, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " " << c.ref.x << "," << c.ref.y);
        Screen::SetSize(c.w, c.h);
        Vec2 p = ScriptedInputSource::ReferenceToPixels(c.ref);
        EXPECT_NEAR(p.x, c.px.x, 1e-3f);
        EXPECT_NEAR(p.y, c.px.y, 1e-3f);
    }
    // The screen size is shared by the whole process, so it is put back for the tests that follow.
    Screen::ResetSize();
}

TEST(Key, NamesRoundTrip) {
    struct Case { const char* name; Key key; };
    // Lower case is accepted, Enter is another name for Return, and an unknown or empty name gives
    // Key::None.
    for (auto c : {Case{"W", Key::W}, Case{"f", Key::F}, Case{"Space", Key::Space}, Case{"7", Key::Digit7},
                   Case{"LeftArrow", Key::LeftArrow}, Case{"Enter", Key::Return}, Case{"nope", Key::None},
                   Case{"", Key::None}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeyFromName(c.name), c.key);
    }
    EXPECT_EQ(KeyName(Key::H), "H");
    EXPECT_EQ(KeyFromName(KeyName(Key::DownArrow)), Key::DownArrow);
}

TEST(InputSystem, UnknownAxisLogsOnceAndReadsZero) {
    Engine engine;
    LogCapture capture;
    EXPECT_EQ(Input::GetAxis("Jump"), 0.f);
    // Asked twice on purpose: both reads give 0, but only the first may log, so code polling a
    // wrong axis every frame doesn't flood the log.
    EXPECT_EQ(Input::GetAxis("Jump"), 0.f);
    int errors = 0;
    for (auto& line : capture.lines())
        if (line.text.find("'Jump'") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
}
