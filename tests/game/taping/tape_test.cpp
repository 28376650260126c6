/*
 * Checks what a strip does to its surroundings: its nodes read whether they sit on a guide line,
 * its paste is announced after a physics step, and the anchors it covers light up and complete
 * their pair. Strips come either from a simulated press, hold, drag and release, or straight from
 * the template when a test has to call the paste itself. Contacts are picked up as the engine
 * steps, so the tests run a few frames between moving something and checking it.
 */
#include "game/taping/tape_anchor.h"
#include "game/taping/tape_anchor_manager.h"
#include "game/ui/paint_item.h"
#include "game/ui/tape_item.h"
#include "platform/render/renderer.h"
#include "taping_scene.h"

namespace {

// Counts the physics steps, so a test can tell when one has run.
class StepCounter : public Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class TapeStrip : public TapingScene {
protected:
    // A strip made straight from the template, laid to the right from x0.
    Tape* MakeStrip(float x0, float length) {
        // The root keeps the identity rotation; only the strip below it is turned, so its local z
        // points along world x and its z scale becomes the length on the wall.
        SceneObject* root = Instantiate(stripTemplate, Vec3(x0, 0.f, kMachineZ), Quat(1.f, 0.f, 0.f, 0.f));
        Tape* tape = root->GetComponentInChildren<Tape>();
        tape->transform().SetLocalScale({1.f, 0.2f, length});
        tape->transform().SetRotation(math::LookRotation({1.f, 0.f, 0.f}));
        return tape;
    }
};

TEST_F(TapeStrip, NodesOnAGuideLineTurnRightAndStayRightAfterItGoes) {
    // Nodes at x = -1, -0.75, -0.5, -0.25, 0; the line covers -0.6 .. -0.2.
    SceneObject* line = MakeLine(-0.6f, -0.2f, 0.f);
    // At 12 px a frame the machine moves 0.1 units, so ten frames lay a strip from -1 to 0, and
    // the 0.25 spacing gives the five nodes.
    Tape* tape = LayStrip({12.f, 0.f}, 10);
    ASSERT_NE(tape, nullptr);
    ASSERT_EQ(tape->nodes().size(), 5u);
    const bool expected[] = {false, false, true, true, false};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(tape->nodes()[i]);
        EXPECT_EQ(tape->nodes()[i]->TapeNodeReader()->IsRight(), expected[i]);
    }
    // The line leaves only after the paste. A node that kept following its contacts would turn
    // wrong within these frames.
    line->transform().SetPosition({0.f, 3.f, kMachineZ});
    engine.RunFrames(5, kDt);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tape->nodes()[i]->TapeNodeReader()->IsRight(), expected[i]) << i;
}

TEST_F(TapeStrip, OnlyCollidersTaggedLineMakeANodeRight) {
    // Wide enough to lie under all five nodes, so the tag alone decides the result.
    SceneObject* other = MakeLine(-1.2f, 0.2f, 0.f);
    other->SetTag("Untagged");
    Tape* tape = LayStrip({12.f, 0.f}, 10);
    ASSERT_NE(tape, nullptr);
    for (const auto& node : tape->nodes()) EXPECT_FALSE(node->TapeNodeReader()->IsRight());
}

TEST_F(TapeStrip, PasteIsAnnouncedOnePhysicsStepLater) {
    auto* counter = SceneObject::Create("Counter")->AddComponent<StepCounter>();
    MakeLine(-1.2f, 0.2f, 0.f);
    Tape* tape = MakeStrip(-1.f, 1.f);
    engine.Step(kDt);
    int stepsAtRaise = -1;
    // Starts false and is set inside the listener, so it also fails the test when the event is
    // never raised. Reading the nodes during the raise shows they are settled by the time
    // listeners hear of the paste.
    bool nodesRightAtRaise = false;
    Tape::OnPasted.Add([&](const Tape::DTO& dto) {
        stepsAtRaise = counter->steps;
        nodesRightAtRaise = true;
        for (const auto& n : *dto.tapeNodes) nodesRightAtRaise = nodesRightAtRaise && n->TapeNodeReader()->IsRight();
    });
    const int stepsAtPaste = counter->steps;
    const int hardBefore = HapticCount(HapticPreset::HeavyImpact);
    // The nodes exist as soon as this returns, but the strip does not count as pasted yet: the
    // flag and the event come with the next physics step.
    tape->Paste();
    EXPECT_TRUE(pasted.empty());
    EXPECT_FALSE(tape->IsPasted());
    EXPECT_EQ(tape->nodes().size(), 5u);
    // The wait is bounded in frames, while the delay itself is measured with the step counter.
    for (int i = 0; i < 4 && pasted.empty(); ++i) engine.Step(kDt);
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(stepsAtRaise, stepsAtPaste + 1);
    EXPECT_TRUE(nodesRightAtRaise);
    EXPECT_TRUE(tape->IsPasted());
    EXPECT_EQ(HapticCount(HapticPreset::HeavyImpact) - hardBefore, 1);
    // The record shares the strip's own list.
    EXPECT_EQ(pasted[0].tapeNodes.get(), &tape->nodes());
}

class Anchors : public TapingScene {
protected:
    void SetUp() override {
        TapingScene::SetUp();
        parent = SceneObject::Create("Anchors");
        auto* managerObject = SceneObject::Create("AnchorManager");
        // The manager stays inactive until its parent and both pairs are filled in, so it does not
        // start up with an empty list.
        managerObject->SetActive(false);
        manager = managerObject->AddComponent<TapeAnchorManager>();
        manager->_anchorsParent.Reset(parent);
        // Pair 0 lies at y = 0 and pair 1 at y = 1, each with anchors at x = -0.8 and -0.2, so one
        // horizontal strip from -1 to 0 covers a whole pair.
        for (float y : {0.f, 1.f}) {
            AnchorPair pair;
            for (float x : {-0.8f, -0.2f}) pair.anchors.emplace_back(MakeAnchor(x, y));
            manager->_tapeAncors.push_back(pair);
        }
        managerObject->SetActive(true);
    }

    TapeAnchor* MakeAnchor(float x, float y) {
        SceneObject* o = Primitives::CreatePrimitive(PrimitiveType::Cube, "Anchor", &parent->transform());
        o->transform().SetPosition({x, y, kMachineZ});
        o->transform().SetLocalScale(Vec3(0.1f));
        o->AddComponent<BoxCollider>()->isTrigger = true;
        auto* anchor = o->AddComponent<TapeAnchor>();
        anchor->_activeColor = Color::Green();
        anchor->_disableColor = Color::Red();
        return anchor;
    }
    TapeAnchor* At(int pair, int i) { return manager->_tapeAncors[pair].anchors[i].get(); }
    Color ColorOf(TapeAnchor* a) { return a->GetComponent<Renderer>()->material()->color(); }
    bool Shown(int pair) {
        return At(pair, 0)->sceneObject()->activeSelf() && At(pair, 1)->sceneObject()->activeSelf();
    }
    // Not the opposite of Shown: both anchors must be off, so a half-shown pair fails either
    // check.
    bool Hidden(int pair) {
        return !At(pair, 0)->sceneObject()->activeSelf() && !At(pair, 1)->sceneObject()->activeSelf();
    }

    SceneObject* parent = nullptr;
    TapeAnchorManager* manager = nullptr;
};

TEST_F(Anchors, OnlyTheFirstPairShowsAtStart) {
    EXPECT_TRUE(Shown(0));
    EXPECT_TRUE(Hidden(1));
    EXPECT_EQ(ColorOf(At(0, 0)), Color::Red());
}

TEST_F(Anchors, StripBeingLaidLightsWhatItCoversAndPastedStripCompletesThePair) {
    Press();
    ASSERT_TRUE(HoldUntilTaping());
    Drag({12.f, 0.f}, 4);  // to x = -0.6: over the first anchor only
    engine.RunFrames(2, kDt);
    EXPECT_TRUE(At(0, 0)->IsActive());
    EXPECT_EQ(ColorOf(At(0, 0)), Color::Green());
    EXPECT_FALSE(At(0, 1)->IsActive());
    Release();
    engine.RunFrames(3, kDt);
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_TRUE(Shown(0)) << "one anchor lit leaves the pair open";
    EXPECT_EQ(manager->_currentAnchorPairIndex, 0);

    // The machine stays where the last strip ended, here -0.6, so it has to be put back to cover
    // both anchors.
    rig->transform().SetPosition({-1.f, 0.f, kMachineZ});
    ASSERT_NE(LayStrip({12.f, 0.f}, 10), nullptr);  // -1 .. 0: both anchors
    EXPECT_TRUE(Hidden(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_EQ(manager->_currentAnchorPairIndex, 1);
    EXPECT_EQ(ColorOf(At(1, 0)), Color::Red());

    // The last pair done: nothing is shown and the index stays.
    rig->transform().SetPosition({-1.f, 1.f, kMachineZ});
    ASSERT_NE(LayStrip({12.f, 0.f}, 10), nullptr);
    EXPECT_TRUE(Hidden(0));
    EXPECT_TRUE(Hidden(1));
    EXPECT_EQ(manager->_currentAnchorPairIndex, 1);
}

TEST_F(Anchors, StripPulledBackOffAnAnchorLeavesItUnlit) {
    Press();
    ASSERT_TRUE(HoldUntilTaping());
    Drag({12.f, 0.f}, 9);  // to -0.1: over both
    engine.RunFrames(2, kDt);
    EXPECT_TRUE(At(0, 1)->IsActive());
    // Six frames back take the end from -0.1 to -0.7: off the anchor at -0.2 but still past the
    // one at -0.8, which must stay lit.
    Drag({-12.f, 0.f}, 6);  // back to -0.7
    engine.RunFrames(2, kDt);
    EXPECT_FALSE(At(0, 1)->IsActive());
    EXPECT_EQ(ColorOf(At(0, 1)), Color::Red());
    EXPECT_TRUE(At(0, 0)->IsActive());
    Release();
    engine.RunFrames(3, kDt);
    EXPECT_TRUE(Shown(0));
}

TEST_F(Anchors, PastedStripsDoNotLightAnchors) {
    // Pasted at y = 2, clear of both pairs, so that the anchors first meet this strip when it is
    // already pasted.
    SceneObject* root = Instantiate(stripTemplate, Vec3(-1.f, 2.f, kMachineZ), Quat(1.f, 0.f, 0.f, 0.f));
    Tape* tape = root->GetComponentInChildren<Tape>();
    tape->transform().SetLocalScale({1.f, 0.2f, 1.f});
    tape->transform().SetRotation(math::LookRotation({1.f, 0.f, 0.f}));
    tape->Paste();
    engine.RunFrames(3, kDt);
    ASSERT_TRUE(tape->IsPasted());
    root->transform().SetPosition({-1.f, 0.f, kMachineZ});  // slid over both anchors
    engine.RunFrames(3, kDt);
    EXPECT_FALSE(At(0, 0)->IsActive());
    EXPECT_FALSE(At(0, 1)->IsActive());
}

TEST_F(Anchors, ShownForTheTapeToolOnly) {
    auto* tapeButton = SceneObject::Create("TapeButton")->AddComponent<Item::TapeItem>();
    engine.RunFrames(2, kDt);  // the button fires once when shown: tape on
    EXPECT_TRUE(tapeButton->IsActive());
    EXPECT_TRUE(parent->activeSelf());
    tapeButton->FireEvent();  // tape off is still a tape record
    EXPECT_FALSE(tapeButton->IsActive());
    EXPECT_TRUE(parent->activeSelf());
    auto* paint = SceneObject::Create("Paint")->AddComponent<Item::PaintItem>();
    paint->FireEvent();
    EXPECT_FALSE(parent->activeSelf());
    // A click without a record must not bring the anchors back once another tool has hidden them.
    Item::MenuItem::OnClick.Raise(nullptr);
    EXPECT_FALSE(parent->activeSelf());
    tapeButton->FireEvent();
    EXPECT_TRUE(parent->activeSelf());
}

}  // namespace
