/*
 * Tests the guide that catches the tape machine, starts a strip and leads it along a line. Each
 * scenario places colliders around the guide, usually drags the machine into its trigger, then
 * runs the engine long enough for the snap or glide to finish before checking positions. Progress
 * is read from the guide's entry count: the first entry snaps the rig and starts taping, the
 * second ends the line. The press has to be held between the two, since releasing ends the strip.
 */
#include "game/taping/hologram_tape_machine_controller.h"
#include "platform/log/log.h"
#include "taping_scene.h"

namespace {

class Hologram : public TapingScene {
protected:
    void SetUp() override {
        TapingScene::SetUp();
        guideObject = SceneObject::Create("Guide");
        guideObject->transform().SetPosition({0.5f, 0.2f, kMachineZ});
        // A trigger at the machine's depth, 0.3 wide and high, so contact comes before the centres
        // meet.
        guideObject->AddComponent<BoxCollider>()->isTrigger = true;
        guideObject->GetComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.1f};
        ghost = SceneObject::Create("Ghost", &guideObject->transform());
        ghost->SetActive(false);
        references = SceneObject::Create("GuideLine");
        references->SetActive(false);
        lineEnd = SceneObject::Create("LineEnd");
        // One unit to the right of the guide at the same height, which makes a finished strip
        // exactly 1 long.
        lineEnd->transform().SetPosition({1.5f, 0.2f, kMachineZ});
        guide = guideObject->AddComponent<HologramTapeMachineController>();
        guide->_referances.Reset(references);
        guide->_lineEnd.Reset(&lineEnd->transform());
    }
    // Drags a frame at a time until the guide has seen `count` entries.
    bool DragUntilEntered(Vec2 pixelsPerFrame, int count, int maxFrames = 120) {
        // The frame limit ends the loop when the guide is never reached. If `count` entries were
        // already seen, nothing is dragged; if there are more than `count`, the result is false.
        for (int i = 0; i < maxFrames && guide->enterCount() < count; ++i) Drag(pixelsPerFrame, 1);
        return guide->enterCount() == count;
    }

    SceneObject* guideObject = nullptr;
    SceneObject* ghost = nullptr;
    SceneObject* references = nullptr;
    SceneObject* lineEnd = nullptr;
    HologramTapeMachineController* guide = nullptr;
};

TEST_F(Hologram, GuideSnapsTheMachineInStartsTapingGlidesToTheLineEndAndGoes) {
    guide->OpenHologram();
    EXPECT_TRUE(ghost->activeSelf());
    EXPECT_TRUE(references->activeSelf());

    // Outside the tutorial, holding still starts taping after about 0.45 s. With that turned off,
    // the single start counted below has to come from the guide.
    machine->SetTutorial(true);
    Press();
    engine.RunFrames(90, kDt);
    EXPECT_EQ(starts, 0) << "in the tutorial holding still never starts taping";

    // A slope of 12 to 1.6 rises 0.2 over 1.5 units, which is the way from x = -1 to the guide at
    // 0.5, 0.2.
    ASSERT_TRUE(DragUntilEntered({12.f, 1.6f}, 1));
    engine.RunSeconds(0.1f, kDt);
    const Vec3 snapped = rig->transform().position();
    EXPECT_NEAR(snapped.x, 0.5f, 1e-4f);
    EXPECT_NEAR(snapped.y, 0.2f, 1e-4f);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(machine->Tutorial());
    EXPECT_TRUE(machine->tapping());
    ASSERT_NE(creator->currentTape(), nullptr);

    // With the 0.1 s above, this makes a full second since the entry. The glide takes the trigger
    // away from the machine, so the next contact counts as a new entry.
    engine.RunSeconds(0.9f, kDt);
    EXPECT_NEAR(glm::distance(guideObject->transform().position(), lineEnd->transform().position()), 0.f, 1e-4f);
    EXPECT_TRUE(guideObject->activeSelf());

    // No vertical part is needed, as the snap already put the rig at the line's height.
    ASSERT_TRUE(DragUntilEntered({12.f, 0.f}, 2));
    engine.RunSeconds(0.1f, kDt);
    EXPECT_NEAR(rig->transform().position().x, 1.5f, 1e-4f);
    EXPECT_FALSE(guideObject->activeSelf());
    EXPECT_EQ(starts, 1);
    Tape* tape = creator->currentTape();
    ASSERT_NE(tape, nullptr);
    // The z scale is the strip's length: from 0.5 to 1.5 is 1.
    EXPECT_NEAR(tape->transform().localScale().z, 1.f, 1e-3f);
    Release();
    engine.RunFrames(3, kDt);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0], tape);
}

TEST_F(Hologram, IgnoresCollidersThatAreNotTheMachine) {
    auto* other = SceneObject::Create("Other");
    // The same spot as the guide, so the two boxes overlap fully and only the missing machine can
    // explain a count of 0.
    other->transform().SetPosition({0.5f, 0.2f, kMachineZ});
    other->AddComponent<BoxCollider>()->isTrigger = true;
    engine.RunFrames(5, kDt);
    EXPECT_EQ(guide->enterCount(), 0);
}

// The game's rig holds the model straight under it (rig -> model): the
// guide still moves the rig, not the model's grandparent (the scene root).
TEST_F(Hologram, GuideMovesTheRigWhenTheModelHangsStraightUnderIt) {
    model->transform().SetParent(&rig->transform(), false);
    model->transform().SetLocalPosition({0.f, 0.f, -0.3f});
    machine->_tapeModel.Reset(model);
    // OpenHologram is not called here: the guide catches the machine without having been shown.
    machine->SetTutorial(true);
    Press();
    ASSERT_TRUE(DragUntilEntered({12.f, 1.6f}, 1));
    engine.RunSeconds(0.1f, kDt);
    EXPECT_NEAR(rig->transform().position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(rig->transform().position().y, 0.2f, 1e-4f);
    EXPECT_TRUE(machine->tapping());
    Release();
}

// A model outside the machine's rig is refused with a logged error.
TEST_F(Hologram, AModelOutsideTheMachinesRigIsLogged) {
    // Has to exist before the frames run, or the error would be logged before capture starts.
    LogCapture log;
    auto* stray = SceneObject::Create("Stray Model");
    stray->transform().SetPosition({0.5f, 0.2f, kMachineZ});
    // This component marks the object as a machine model, unlike the plain collider in the test
    // above.
    stray->AddComponent<TapeMachineModelSettings>();
    stray->AddComponent<BoxCollider>()->isTrigger = true;
    engine.RunFrames(5, kDt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not inside a rig"));
    EXPECT_NEAR(rig->transform().position().x, -1.f, 1e-4f) << "the machine did not move";
}

}  // namespace

// Rewound, wherever it had got to, the guide stands asleep at its line's
// start again with the machine's rig on it; shown again, it catches the
// machine there and starts a new strip. Never shown, it has no start to go
// back to and stays as it is.
struct RewindCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    int entries;         // entries before the rewind (0: never shown)
    float afterSeconds;  // time run after the last entry
};

// Hologram already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class HologramRewind : public Hologram, public testing::WithParamInterface<RewindCase> {};

TEST_P(HologramRewind, PutsTheGuideAndTheMachineBackAtTheLineStart) {
    const RewindCase& c = GetParam();
    if (c.entries == 0) {
        const Vec3 rigBefore = rig->transform().position();
        guide->Rewind();
        EXPECT_EQ(guide->enterCount(), 0);
        EXPECT_TRUE(guideObject->activeSelf()) << "nothing to rewind";
        EXPECT_NEAR(glm::distance(rig->transform().position(), rigBefore), 0.f, 1e-5f);
        return;
    }
    guide->OpenHologram();
    machine->SetTutorial(true);
    Press();
    ASSERT_TRUE(DragUntilEntered({12.f, 1.6f}, 1));
    engine.RunSeconds(0.1f, kDt);
    // With one entry the rewind comes 0.1 + 0.4 = 0.5 s after the snap began, while the guide is
    // still on its way. With two, it has reached the end.
    if (c.entries == 2) {
        engine.RunSeconds(0.9f, kDt);
        ASSERT_TRUE(DragUntilEntered({12.f, 0.f}, 2));
    }
    engine.RunSeconds(c.afterSeconds, kDt);
    Release();
    engine.RunFrames(2, kDt);

    guide->Rewind();
    engine.RunSeconds(0.5f, kDt);  // no tween left running moves either away again
    EXPECT_EQ(guide->enterCount(), 0);
    EXPECT_FALSE(guideObject->activeSelf());
    EXPECT_NEAR(glm::distance(guideObject->transform().position(), Vec3{0.5f, 0.2f, kMachineZ}), 0.f, 1e-4f);
    EXPECT_NEAR(rig->transform().position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(rig->transform().position().y, 0.2f, 1e-4f);

    // The first pass has already counted a start, so the check below compares against this value
    // and not against 1.
    const int startsBefore = starts;
    guideObject->SetActive(true);
    guide->OpenHologram();
    // The first entry ended the tutorial. Without setting it again, holding still could start the
    // strip instead of the guide.
    machine->SetTutorial(true);
    Press();
    // The rig already stands inside the trigger, so 1 px a frame is enough.
    ASSERT_TRUE(DragUntilEntered({1.f, 0.f}, 1));
    engine.RunSeconds(0.1f, kDt);
    EXPECT_EQ(starts, startsBefore + 1) << "a new strip from the line's start";
    EXPECT_TRUE(machine->tapping());
    Release();
    engine.RunFrames(2, kDt);
}

INSTANTIATE_TEST_SUITE_P(Guide, HologramRewind,
                         testing::Values(RewindCase{"NeverShown", 0, 0.f}, RewindCase{"MidGlide", 1, 0.4f},
                                         RewindCase{"AtTheLineEnd", 2, 0.2f}),
                         [](const testing::TestParamInfo<RewindCase>& info) { return std::string(info.param.name); });
