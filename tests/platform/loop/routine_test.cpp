/*
 * Runs coroutines owned by a component under an engine stepped by hand, and checks the frame on
 * which each kind of wait ends. Runner's routines write to its log and counters; the tests start
 * them, advance a known number of frames and compare. A routine runs at once up to its first wait,
 * so the counts include work done before any frame. Stopping, deactivating and destroying must
 * leave no routine running, and the last test covers the time steps that the waits build on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"

namespace {

class Runner : public Component {
public:
    std::vector<std::string> log;
    // The frame number in each entry shows when a wait ended, not just that it did.
    Routine Timed() {
        log.push_back("start@" + std::to_string(Time::frameCount()));
        co_await WaitSeconds{0.5f};
        log.push_back("after-wait@" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        log.push_back("next@" + std::to_string(Time::frameCount()));
    }
    Routine Inner() {
        log.push_back("inner-begin");
        co_await NextFrame{};
        log.push_back("inner-end");
    }
    // Outer stays suspended until Inner has finished, so its last entry must follow both of
    // Inner's.
    Routine Outer() {
        log.push_back("outer-begin");
        co_await Inner();
        log.push_back("outer-end");
    }
    // Has no end of its own, so it runs until it is stopped from outside or its owner goes.
    Routine Forever() {
        while (true) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    Routine Physics() {
        co_await NextPhysicsStep{};
        physicsStepsSeen = static_cast<int>(Time::frameCount());
    }
    Routine Frame() {
        co_await EndOfFrame{};
        endOfFrameSeen = static_cast<int>(Time::frameCount());
    }
    Routine Realtime() {
        co_await WaitSecondsRealtime{0.25f};
        realtimeDone = true;
    }
    void Ping() { ++pings; }

    // Both Seen fields hold the frame number at which the wait ended, not a count, and -1 means it
    // has not ended yet.
    int ticks = 0, pings = 0, physicsStepsSeen = -1, endOfFrameSeen = -1;
    bool realtimeDone = false;
};

class RoutineTest : public testing::Test {
protected:
    Engine engine;
    Runner* runner = SceneObject::Create("r")->AddComponent<Runner>();
    const float dt = 0.1f;
};

TEST_F(RoutineTest, RunsAtOnceThenWaitsGameSeconds) {
    runner->StartRoutine(runner->Timed());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"start@0"}));
    // Four frames make 0.4 s, short of the 0.5 s wait, so only the start entry is there.
    engine.RunFrames(4, dt);
    EXPECT_EQ(runner->log.size(), 1u);
    engine.RunFrames(1, dt);  // 0.5 s reached at frame 5
    EXPECT_EQ(runner->log.back(), "after-wait@5");
    engine.RunFrames(1, dt);
    EXPECT_EQ(runner->log.back(), "next@6");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
    runner->StartRoutine(runner->Outer());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    // One frame is enough for both: Outer goes on in the same frame in which Inner ends.
    engine.RunFrames(1, dt);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
    RoutineHandle h = runner->StartRoutine(runner->Forever());
    engine.RunFrames(3, dt);
    // One tick when started and one for each of the three frames.
    EXPECT_EQ(runner->ticks, 4);
    runner->StopRoutine(h);
    // Stopping also empties the caller's handle, which then tests false.
    EXPECT_FALSE(h);
    engine.RunFrames(3, dt);
    EXPECT_EQ(runner->ticks, 4);
    runner->StartRoutine(runner->Forever());
    runner->StartRoutine(runner->Outer());
    runner->StopAllRoutines();
    engine.RunFrames(2, dt);
    // The new Forever ticked once as it started, 4 + 1 = 5, and was stopped before a frame could
    // resume it. Outer was stopped while waiting on Inner, and neither is left running.
    EXPECT_EQ(runner->ticks, 5);
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesButDisablingTheComponentDoesNot) {
    runner->StartRoutine(runner->Forever());
    runner->SetEnabled(false);
    engine.RunFrames(2, dt);
    // The tick at the start plus two frames, with the component disabled throughout.
    EXPECT_EQ(runner->ticks, 3);
    runner->sceneObject()->SetActive(false);
    engine.RunFrames(2, dt);
    EXPECT_EQ(runner->ticks, 3);
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, PhysicsStepEndOfFrameAndUnscaledWaits) {
    runner->StartRoutine(runner->Physics());
    runner->StartRoutine(runner->Frame());
    runner->StartRoutine(runner->Realtime());
    Time::SetTimeScale(0.f);
    engine.RunFrames(1, 0.01f);  // no physics step yet (0.01 < 0.02), and time is stopped
    EXPECT_EQ(runner->endOfFrameSeen, 1);
    EXPECT_EQ(runner->physicsStepsSeen, -1);
    // Adds 0.3 s of unscaled time, past the 0.25 s wait, while game time stands still and no
    // physics step comes due.
    engine.RunFrames(3, 0.1f);
    EXPECT_TRUE(runner->realtimeDone);  // unscaled time moves with a time scale of 0
    EXPECT_EQ(runner->physicsStepsSeen, -1);
    Time::SetTimeScale(1.f);
    engine.RunFrames(1, 0.02f);
    // Frames so far are 1 + 3 + 1 = 5, and the last is the first to bring a whole 0.02 s physics
    // step.
    EXPECT_EQ(runner->physicsStepsSeen, 5);
}

TEST_F(RoutineTest, DelayedCallsByNameCanBeCancelled) {
    runner->Invoke(&Runner::Ping, 0.3f);
    EXPECT_TRUE(runner->IsInvoking(&Runner::Ping));
    // 0.2 s have passed, short of the 0.3 s delay; the third frame reaches it.
    engine.RunFrames(2, dt);
    EXPECT_EQ(runner->pings, 0);
    engine.RunFrames(1, dt);
    EXPECT_EQ(runner->pings, 1);
    EXPECT_FALSE(runner->IsInvoking(&Runner::Ping));
    runner->Invoke(&Runner::Ping, 0.2f);
    runner->CancelInvoke(&Runner::Ping);
    // 0.5 s is well past the cancelled 0.2 s delay, so the count staying at 1 shows the call was
    // dropped, not late.
    engine.RunFrames(5, dt);
    EXPECT_EQ(runner->pings, 1);
}

TEST_F(RoutineTest, DestroyedOwnerTakesItsRoutinesAndCallsWithIt) {
    runner->StartRoutine(runner->Forever());
    runner->Invoke(&Runner::Ping, 0.1f);
    Destroy(runner->sceneObject());
    engine.RunFrames(3, dt);  // nothing resumes into the destroyed component
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
}

TEST(TimeTest, DeltaTimeIsCappedAndFixedStepsAccumulate) {
    Engine engine;
    class Counter : public Component {
    public:
        int fixed = 0;
        float seenDelta = 0;
        void FixedUpdate() override { ++fixed; }
        void Update() override { seenDelta = Time::deltaTime(); }
    };
    auto* c = SceneObject::Create("c")->AddComponent<Counter>();
    // A frame of a whole second is cut to a third of a second before components see it.
    engine.Step(1.f);
    EXPECT_NEAR(c->seenDelta, 1.f / 3.f, 1e-6f);
    // 0.3333 / 0.02 = 16.67, so 16 steps run and about 0.0133 s is carried over.
    EXPECT_EQ(c->fixed, 16);  // 0.333 s of 0.02 s steps
    engine.RunFrames(50, 0.01f);  // 0.5 s more
    // The carried 0.0133 s plus 0.5 s is 0.5133 s, which holds 25 whole steps.
    EXPECT_EQ(c->fixed, 16 + 25);
}

}  // namespace
