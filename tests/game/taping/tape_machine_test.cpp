#include <cmath>

#include "taping_scene.h"

namespace {

class TapeMachine : public TapingScene {};

TEST_F(TapeMachine, StillMachineStartsTapingAfterAboutHalfASecondAndMovingPausesTheBar) {
    Press();
    EXPECT_TRUE(machine->isMoveable());
    EXPECT_TRUE(bar->sceneObject()->activeSelf());
    // 1 / 2.2 s of stillness fills a one-second bar.
    int frames = 1;
    while (starts == 0 && frames < 120) {
        engine.Step(kDt);
        ++frames;
    }
    EXPECT_NEAR(frames * kDt, 1.f / DragHold::kStillSpeed, 0.1f);
    EXPECT_TRUE(machine->tapping());
    EXPECT_FALSE(bar->sceneObject()->activeSelf());
    EXPECT_EQ(machine->sensibility(), TapeMachineController::kTapingSensibility);
    Release();
    EXPECT_FALSE(machine->tapping());
    EXPECT_EQ(machine->sensibility(), TapeMachineController::kPositioningSensibility);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.f);

    // A machine kept moving never fills the bar.
    Press();
    Drag({12.f, 0.f}, 60);
    EXPECT_EQ(starts, 1);
    EXPECT_LT(machine->passingTime(), 0.2f);
    Release();
    EXPECT_FLOAT_EQ(machine->passingTime(), 0.f);
}

TEST_F(TapeMachine, MovesTwiceAsFarPerDragWhileTapingAndStaysInsideItsBorders) {
    // 60 px a frame on the reference screen is a delta of 1: a quarter unit
    // while positioning, half a unit while taping.
    Press();
    const float x0 = rig->transform().position().x;
    Drag({6.f, 0.f}, 10);
    const float positioning = rig->transform().position().x - x0;
    EXPECT_NEAR(positioning, 10 * 0.1f / 4.f, 1e-4f);
    ASSERT_TRUE(HoldUntilTaping());
    const float x1 = rig->transform().position().x;
    Drag({6.f, 0.f}, 10);
    EXPECT_NEAR(rig->transform().position().x - x1, 2.f * positioning, 1e-4f);
    EXPECT_FLOAT_EQ(rig->transform().position().z, kMachineZ);
    Drag({60.f, 60.f}, 20);
    EXPECT_FLOAT_EQ(rig->transform().position().x, 1.8f);
    EXPECT_FLOAT_EQ(rig->transform().position().y, 1.8f);
    Release();
}

TEST_F(TapeMachine, RollTurnsWithStraightDistanceAndHapticTicksEveryQuarterUnit) {
    Press();
    ASSERT_TRUE(HoldUntilTaping());
    const int before = HapticCount(HapticPreset::MediumImpact);
    const float x0 = rig->transform().position().x;
    // Out 0.3 and back 0.2: the roll shows the straight 0.1, not the 0.5 travelled.
    Drag({12.f, 0.f}, 3);
    // More than 0.25 from where taping started: one tick, here at 0.3.
    EXPECT_EQ(HapticCount(HapticPreset::MediumImpact) - before, 1);
    Drag({-12.f, 0.f}, 2);
    EXPECT_NEAR(rig->transform().position().x - x0, 0.1f, 1e-4f);
    EXPECT_NEAR(roll->transform().localEulerAngles().z, 10.f, 0.05f);
    // The way back stays within 0.25 of the last tick.
    EXPECT_EQ(HapticCount(HapticPreset::MediumImpact) - before, 1);
    Release();
}

TEST_F(TapeMachine, TutorialPressNeverStartsTheTimer) {
    machine->SetTutorial(true);
    Press();
    engine.RunFrames(120, kDt);
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(machine->isMoveable());
    EXPECT_FLOAT_EQ(machine->passingTime(), 0.f);
    machine->ForceToStartTaping();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(machine->tapping());
    Release();
}

TEST_F(TapeMachine, ReleaseBeforeTheBarIsFullLaysNothing) {
    Press();
    engine.RunFrames(10, kDt);
    Release();
    engine.RunFrames(60, kDt);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(creator->currentTape(), nullptr);
    EXPECT_TRUE(created.empty());
}

TEST_F(TapeMachine, StripsShorterThanTheMinimumAreThrownAwayLongerOnesPastedWithTheirNodes) {
    struct Case {
        int frames;            // at 1.2 px a frame: 0.01 units a frame
        float nodeDistance;
        bool kept;
        std::vector<float> nodeZ;
    };
    const Case cases[] = {
        {29, 0.25f, false, {}},
        {31, 0.5f, true, {0.f, 1.f}},  // shorter than the spacing: one node at each end
        {100, 0.25f, true, {0.f, 0.25f, 0.5f, 0.75f, 1.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames");
        stripTemplate->GetComponentInChildren<Tape>(true)->_nodeDistance = c.nodeDistance;
        rig->transform().SetPosition({-1.f, 0.f, kMachineZ});
        created.clear();
        pasted.clear();
        int discarded = 0;
        const uint64_t discards = TapeCreator::OnDiscardedTape.Add([&discarded] { ++discarded; });
        Press();
        ASSERT_TRUE(HoldUntilTaping());
        Tape* tape = creator->currentTape();
        ASSERT_NE(tape, nullptr);
        SceneObject* root = tape->transform().parent()->sceneObject();
        Ref<SceneObject> rootRef(root);
        Drag({1.2f, 0.f}, c.frames);
        EXPECT_NEAR(tape->transform().localScale().z, c.frames * UnitsPerFrame(1.2f), 1e-4f);
        Release();
        engine.RunFrames(3, kDt);
        TapeCreator::OnDiscardedTape.Remove(discards);
        EXPECT_EQ(discarded, c.kept ? 0 : 1) << "a strip thrown away says so, once";
        EXPECT_EQ(creator->currentTape(), nullptr);
        if (!c.kept) {
            EXPECT_FALSE(rootRef);
            EXPECT_TRUE(created.empty());
            EXPECT_TRUE(pasted.empty());
            continue;
        }
        ASSERT_TRUE(rootRef);
        ASSERT_EQ(created.size(), 1u);
        EXPECT_EQ(created[0], tape);
        ASSERT_EQ(tape->nodes().size(), c.nodeZ.size());
        for (size_t i = 0; i < c.nodeZ.size(); ++i) {
            ASSERT_TRUE(tape->nodes()[i]);
            EXPECT_EQ(tape->nodes()[i]->transform().parent(), &tape->transform());
            EXPECT_NEAR(tape->nodes()[i]->transform().localPosition().z, c.nodeZ[i], 1e-5f);
        }
        Destroy(root);
        engine.Step(kDt);
    }
}

TEST_F(TapeMachine, StripRunsFromWhereTapingStartedToTheMachine) {
    rig->transform().SetPosition({0.f, 0.f, kMachineZ});
    Press();
    ASSERT_TRUE(HoldUntilTaping());
    Tape* tape = creator->currentTape();
    ASSERT_NE(tape, nullptr);
    const Vec3 start = tape->transform().position();
    EXPECT_NEAR(start.x, 0.f, 1e-5f);
    Drag({0.f, -6.f}, 10);  // down half a unit
    EXPECT_NEAR(tape->transform().localScale().z, 0.5f, 1e-4f);
    EXPECT_NEAR(tape->transform().localScale().y, 0.2f, 1e-6f);
    const Vec3 end = tape->transform().TransformPoint({0.f, 0.f, 1.f});
    EXPECT_NEAR(glm::distance(end, rig->transform().position()), 0.f, 1e-4f);
    // Laid downward: the pitch reads between 0 and 180.
    const float pitch = tape->transform().localEulerAngles().x;
    EXPECT_GT(pitch, 0.f);
    EXPECT_LT(pitch, 180.f);
    EXPECT_TRUE(tapeAudio->isPlaying());
    engine.RunFrames(3, kDt);  // held still: the unrolling sound pauses
    EXPECT_FALSE(tapeAudio->isPlaying());
    Release();
}

}  // namespace

namespace {

// Lowering again while the last raise still runs: the raise is killed, so
// the model ends on the wall, not pulled back up when the raise finishes.
TEST_F(TapeMachine, ANewLoweringKillsARaiseStillRunning) {
    Press();
    ASSERT_TRUE(HoldUntilTaping());
    engine.RunSeconds(0.5f, kDt);
    ASSERT_NEAR(holder->transform().localPosition().z, 0.f, 1e-4f) << "lowered";
    Release();  // the raise takes 0.5 s
    engine.Step(kDt);
    Press();
    machine->ForceToStartTaping();  // lowered again at once (as the guide does)
    engine.RunSeconds(0.8f, kDt);
    EXPECT_NEAR(holder->transform().localPosition().z, 0.f, 1e-4f) << "the model stays on the wall";
    Release();
    engine.RunSeconds(0.8f, kDt);
    EXPECT_NEAR(holder->transform().localPosition().z, -0.3f, 1e-4f) << "and a release still raises it";
}

}  // namespace
