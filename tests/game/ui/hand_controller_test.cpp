#include <functional>
#include <string>
#include <vector>

#include "game/accuracy/feedback_controller.h"
#include "game/shared/inventory_data.h"
#include "game/economy/inventory_manager.h"
#include "game/level/level_settings.h"
#include "game/level/gameplay_mode_manager.h"
#include "game/level/gameplay_mode_painting.h"
#include "game/level/gameplay_mode_taping.h"
#include "game/level/prefs.h"
#include "game/map/map_controller.h"
#include "game/painting/brush_controller.h"
#include "game/taping/hologram_tape_machine_controller.h"
#include "game/taping/tape_creator.h"
#include "game/taping/tape_curler.h"
#include "game/taping/tape_machine_controller.h"
#include "game/taping/tape_trimmer.h"
#include "game/ui/density_item.h"
#include "game/ui/hand_controller.h"
#include "game/ui/hand_cursor.h"
#include "game/ui/paint_item.h"
#include "game/ui/stencil_item.h"
#include "game/ui/tab_controller.h"
#include "platform/deform/bend_deformer.h"
#include "platform/render/animator.h"
#include "platform/ui/text.h"
#include "ui_test_scene.h"

using Gameplay::GameplayModeManager;
using Item::DensityItem;
using Item::MenuItem;
using Item::PaintItem;
using Item::StencilItem;

// The tutorial hand, driven by the events it listens to: the first level's
// chain step by step (each step deaf to what it does not wait for), and the
// stencil, undo, rip and idle hints.

namespace {

struct Menu {
    Transform* paintContent;
    Transform* stencilContent;
    Transform* sizeTab;
    Transform* stencilTab;
    Transform* paintTab;
    Transform* size;       // the size the tutorial asks for
    Transform* otherSize;
    Transform* undo;
};

}  // namespace

class HandTest : public UiGameTest {
protected:
    // A canvas with the menu's parts and the hand over them; the stored
    // flags are set before the hand wakes, as a player's save would be.
    void Build(int levelTutorial) {
        Prefs::SetLevelTutorial(levelTutorial);
        root = SceneObject::Create("UI", &canvas()->transform());
        root->SetActive(false);
        auto node = [&](const char* name, Transform* parent, Vec2 at) {
            auto* o = SceneObject::Create(name, parent);
            RectTransform::Ensure(o)->SetAnchoredPosition(at);
            return &o->transform();
        };
        menu.paintContent = node("Paint Content", &root->transform(), {-300.f, -800.f});
        for (const char* c : {"Red", "Yellow", "Blue"})
            node(c, menu.paintContent, {0.f, 0.f})->sceneObject()->AddComponent<PaintItem>();
        menu.stencilContent = node("Stencil Content", &root->transform(), {-300.f, -800.f});
        node("Star", menu.stencilContent, {0.f, 0.f})->sceneObject()->AddComponent<StencilItem>();
        menu.paintTab = node("Paint Tab", &root->transform(), {-400.f, -700.f});
        menu.sizeTab = node("Size Tab", &root->transform(), {-200.f, -700.f});
        menu.stencilTab = node("Stencil Tab", &root->transform(), {0.f, -700.f});
        Transform* sizes = node("Size Content", &root->transform(), {-300.f, -800.f});
        menu.otherSize = node("Size S", sizes, {0.f, 0.f});
        menu.size = node("Size L", sizes, {240.f, 0.f});
        for (Transform* s : {menu.otherSize, menu.size}) s->sceneObject()->AddComponent<DensityItem>();
        menu.undo = node("Undo", &root->transform(), {100.f, -750.f});

        Transform* home = node("Home", &root->transform(), {0.f, 0.f});
        hand = node("Hand", home, {0.f, 0.f});
        handImage = node("Hand Image", hand, {0.f, 0.f});
        handImage->sceneObject()->AddComponent<Image>();
        animator = handImage->sceneObject()->AddComponent<Animator>();
        circle = node("Circle", hand, {0.f, 0.f})->sceneObject()->AddComponent<Image>();
        meta = node("Meta", hand, {0.f, 0.f})->sceneObject();
        meta->AddComponent<Image>();
        fill = node("Fill", hand, {0.f, 0.f})->sceneObject();
        arrow = node("Arrow", home, {0.f, 0.f})->sceneObject()->AddComponent<Image>();
        arrow->sceneObject()->SetActive(false);
        text = node("Text", &root->transform(), {0.f, -470.f})->sceneObject()->AddComponent<Text>();

        controller = root->AddComponent<HandController>();
        controller->_hand.Reset(hand);
        controller->_handImage.Reset(handImage);
        controller->_handCircle.Reset(circle);
        controller->_meta.Reset(meta);
        controller->_fillImage.Reset(fill);
        controller->_paintContent.Reset(menu.paintContent);
        controller->_stencilContent.Reset(menu.stencilContent);
        controller->_tab.Reset(menu.sizeTab);
        controller->_stencilTab.Reset(menu.stencilTab);
        controller->_size.Reset(menu.size);
        controller->_arrow.Reset(arrow);
        controller->_infoText.Reset(text);
        controller->_undoButton.Reset(menu.undo);
        root->SetActive(true);
        engine.RunFrames(1, kDt);
    }

    // What the player sees of the hand: its text, or "" when it is hidden.
    std::string Shown() const { return text->sceneObject()->activeSelf() ? text->text() : ""; }
    bool HandShown() const { return hand->sceneObject()->activeSelf(); }
    Transform* HandAt() const { return hand->parent(); }

    void StartGameplay() {
        GameplayModeManager::OnStartGameplay.Raise();
        engine.RunFrames(1, kDt);  // the tape hint takes the hand at the end of the frame
    }
    static void Click(Transform* item) {
        if (item->sceneObject()->GetComponent<PaintItem>()) {
            const PaintItem::PaintItemDTO record(item, Color::White());
            MenuItem::OnClick.Raise(&record);
        } else if (item->sceneObject()->GetComponent<DensityItem>()) {
            const DensityItem::DensityItemDTO record(item, 0.1f);
            MenuItem::OnClick.Raise(&record);
        } else {
            const StencilItem::StencilItemDTO record(item, nullptr);
            MenuItem::OnClick.Raise(&record);
        }
    }
    // The chain's steps up to the fill hint: a strip pasted, a colour, the
    // size tab, a size, and a stroke.
    void FollowToTheFillHint() {
        Down();
        FeedbackController::OnPastedCorrect.Raise();
        Click(menu.paintContent->GetChild(1));
        ChooseTab(menu.sizeTab);
        Click(menu.size);
        Down();
        Up();
    }
    static void ChooseTab(Transform* tab) { TabController::OnChangedTab.Raise(TabData{Ref<Transform>(tab), {}}); }
    static void Down() { InputManager::OnPointerDown.Raise(); }
    static void Up() { InputManager::OnPointerUp.Raise(); }

    SceneObject* root = nullptr;
    Menu menu{};
    Transform* hand = nullptr;
    Transform* handImage = nullptr;
    Animator* animator = nullptr;
    Image* circle = nullptr;
    SceneObject* meta = nullptr;
    SceneObject* fill = nullptr;
    Image* arrow = nullptr;
    Text* text = nullptr;
    HandController* controller = nullptr;
};

// The whole first-level chain in order. At each step the events it does not
// wait for (another colour, another tab, another size, a stray release)
// leave it where it is.
TEST_F(HandTest, TheFirstLevelChainWaitsForEachStepInTurn) {
    Build(1);
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(HandShown());
    Transform* home = hand->parent();

    StartGameplay();
    EXPECT_EQ(Shown(), "Tap and Drag To Taping");
    EXPECT_TRUE(HandShown());
    EXPECT_TRUE(meta->activeSelf());
    EXPECT_TRUE(animator->enabled() && animator->GetBool("Freeflow"));
    Click(menu.paintContent->GetChild(1));  // not waited for yet
    EXPECT_EQ(Shown(), "Tap and Drag To Taping");

    Down();  // on the wall
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(animator->enabled());

    FeedbackController::OnPastedCorrect.Raise();
    EXPECT_EQ(Shown(), "Select Paint");
    EXPECT_EQ(HandAt(), menu.paintContent->GetChild(1)) << "the second colour";
    FeedbackController::OnPastedCorrect.Raise();  // a second good tape changes nothing

    struct Step {
        std::function<void()> ignored;  // what this step does not wait for
        std::function<void()> awaited;
        std::string after;
        Transform* handAt;
    };
    const Step steps[] = {
        {[&] { Click(menu.paintContent->GetChild(0)); Click(menu.size); ChooseTab(menu.sizeTab); },
         [&] { Click(menu.paintContent->GetChild(1)); }, "Select Size Tab", home},
        {[&] { ChooseTab(menu.paintTab); ChooseTab(menu.stencilTab); },
         [&] { ChooseTab(menu.sizeTab); }, "Select Brush Size", menu.size},
        {[&] { Click(menu.otherSize); Click(menu.paintContent->GetChild(1)); Down(); },
         [&] { Click(menu.size); }, "Drag to Paint", home},
        {[&] { Up(); Click(menu.size); }, [&] { Down(); }, "", home},
        {[&] { Click(menu.size); }, [&] { Up(); }, "Tap and Hold to FILL", home},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.after);
        const std::string before = Shown();
        Transform* wasAt = HandAt();
        s.ignored();
        EXPECT_EQ(Shown(), before);
        EXPECT_EQ(HandAt(), wasAt);
        s.awaited();
        EXPECT_EQ(Shown(), s.after);
        EXPECT_EQ(HandAt(), s.handAt);
    }
    // "Select Size Tab" put the hand at the size tab's place, at home.
    EXPECT_TRUE(animator->GetBool("Fill"));
    EXPECT_TRUE(HandShown());
}

// The walk-through switches on the machine and the guide of the hand's own
// level, given where the level is built, even with another level's asleep
// beside them; with none given, or once they are gone, it finds them by a
// search, asleep ones too.
TEST_F(HandTest, TheWalkThroughUsesTheGivenMachineAndGuideOrFindsThem) {
    struct Case {
        const char* name;
        bool give;          // the hand is given the second machine and guide
        bool destroyGiven;  // ... which are gone before gameplay starts
        int expected;       // the pair switched on (0 the first, 1 the second)
    };
    const Case cases[] = {
        {"given", true, false, 1},
        {"none given", false, false, 0},
        {"given, then gone", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Asleep, as the level keeps them until the tape tool is picked.
        TapeMachineController* machines[2];
        HologramTapeMachineController* guides[2];
        SceneObject* levels[2];
        for (int i = 0; i < 2; ++i) {
            levels[i] = SceneObject::Create("Level " + std::to_string(i));
            auto* machine = SceneObject::Create("Tape Machine", &levels[i]->transform());
            machine->SetActive(false);
            machines[i] = machine->AddComponent<TapeMachineController>();
            auto* guide = SceneObject::Create("Tape Guide", &levels[i]->transform());
            guide->SetActive(false);
            guides[i] = guide->AddComponent<HologramTapeMachineController>();
        }
        Build(1);
        if (c.give) {
            controller->_tapeMachine.Reset(machines[1]);
            controller->_tapeGuide.Reset(guides[1]);
        }
        if (c.destroyGiven) {
            engine.DestroyNow(levels[1]);
            levels[1] = nullptr;
        }
        StartGameplay();
        for (int i = 0; i < 2; ++i)
            if (levels[i]) { EXPECT_EQ(machines[i]->Tutorial(), i == c.expected) << "machine " << i; }
        Down();
        for (int i = 0; i < 2; ++i)
            if (levels[i]) { EXPECT_EQ(guides[i]->sceneObject()->activeSelf(), i == c.expected) << "guide " << i; }
        for (SceneObject* level : levels)
            if (level) engine.DestroyNow(level);
        engine.DestroyNow(root);
    }
}

// Press and release to fill: until the brush has been filled once, every
// release asks again; once it has, the next release closes the chain.
TEST_F(HandTest, TheFillHintRepeatsUntilTheBrushHasFilled) {
    Build(1);
    StartGameplay();
    FollowToTheFillHint();
    ASSERT_EQ(Shown(), "Tap and Hold to FILL");
    for (int stroke = 0; stroke < 3; ++stroke) {
        SCOPED_TRACE(stroke);
        Down();
        EXPECT_EQ(Shown(), "");
        EXPECT_FALSE(HandShown());
        Up();
        EXPECT_EQ(Shown(), "Tap and Hold to FILL") << "not filled yet";
        EXPECT_TRUE(HandShown());
    }
    Down();
    BrushController::OnBrushFilled.Raise();
    Up();
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(HandShown());
    Down();
    Up();
    EXPECT_EQ(Shown(), "") << "closed for good";
    EXPECT_TRUE(controller->TutorialPending()) << "until the rip hint";
}

// A brush filled before the fill hint: the first release after it closes.
TEST_F(HandTest, ABrushFilledEarlyClosesOnTheFirstRelease) {
    Build(1);
    StartGameplay();
    BrushController::OnBrushFilled.Raise();
    FollowToTheFillHint();
    ASSERT_EQ(Shown(), "Tap and Hold to FILL");
    Down();
    Up();
    EXPECT_EQ(Shown(), "");
}

// The end of a stage with tapes shows the rip hint; its press closes the
// first level's chain, so the next start of gameplay shows no tape hint.
// A stage with no tape shows none.
TEST_F(HandTest, TheRipHintClosesTheChain) {
    Prefs::SetStencilTutorial(1);  // seen before: it would take the hand at the next start
    Build(1);
    GameplayModeManager::OnFinishedGameplay.Raise();
    EXPECT_EQ(Shown(), "") << "no tape, nothing to rip";

    StartGameplay();
    Down();
    SceneObject::Create("Laid Tape")->AddComponent<BendDeformer>();
    GameplayModeManager::OnFinishedGameplay.Raise();
    EXPECT_EQ(Shown(), "Slide To Rip Tape");
    EXPECT_TRUE(HandShown());
    EXPECT_TRUE(arrow->sceneObject()->activeSelf());
    EXPECT_FALSE(fill->activeSelf());
    EXPECT_TRUE(animator->GetBool("Slide"));
    Down();
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(arrow->sceneObject()->activeSelf());
    EXPECT_FALSE(controller->TutorialPending());
    EXPECT_FALSE(text->enabled()) << "the hand's graphics are put away";

    StartGameplay();
    EXPECT_EQ(text->text(), "Slide To Rip Tape") << "no tape hint again";
    EXPECT_FALSE(HandShown());
}

// A slide too short to pull the strips off: the release shows the rip hint
// again while they curl and wait, and it goes once they have come off, so
// none of it stays over the finish panel.
TEST_F(HandTest, TheRipHintComesBackAfterAShortSlideAndGoesWithTheStrips) {
    Prefs::SetStencilTutorial(1);
    Build(1);
    StartGameplay();
    SceneObject::Create("Laid Tape")->AddComponent<BendDeformer>();
    auto* curler = SceneObject::Create("Curler")->AddComponent<TapeCurler>();
    GameplayModeManager::OnFinishedGameplay.Raise();
    curler->Run();
    ASSERT_TRUE(curler->isOpenCurling());
    Down();
    ASSERT_EQ(Shown(), "");
    Up();
    EXPECT_EQ(Shown(), "Slide To Rip Tape");
    EXPECT_TRUE(HandShown());
    EXPECT_TRUE(arrow->sceneObject()->activeSelf());
    curler->OnFinishedCurling.Raise();
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(arrow->sceneObject()->activeSelf());
    EXPECT_FALSE(animator->GetBool("Slide"));
    Down();
    Up();
    EXPECT_EQ(Shown(), "") << "nothing left to slide";
}

// The undo hint opens at the first badly pasted tape, writes its flag as it
// opens, closes on the undo, and never opens again; the chain waits under it.
TEST_F(HandTest, TheUndoHintShowsOnce) {
    Build(1);
    StartGameplay();
    Down();
    FeedbackController::OnPastedWrong.Raise();
    EXPECT_EQ(Shown(), "Undo Tape");
    EXPECT_EQ(HandAt(), menu.undo);
    EXPECT_EQ(Prefs::UndoButtonTutorial(), 1) << "written when it opens";
    TapeTrimmer::OnUndoTape.Raise();
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(HandShown());
    FeedbackController::OnPastedWrong.Raise();
    EXPECT_EQ(Shown(), "") << "once ever";
    FeedbackController::OnPastedCorrect.Raise();
    EXPECT_EQ(Shown(), "Select Paint") << "the chain goes on";
}

// The stencil hint waits, unused, through levels that hand out no stencil
// (their pictures have none, whatever the player carries), and opens at the
// first that does.
TEST_F(HandTest, TheStencilHintWaitsForALevelThatHandsOutAStencil) {
    auto inventoryObject = SceneObject::Create("InventoryManager");
    inventoryObject->AddComponent<InventoryManager>();
    struct Case {
        const char* name;
        bool withStencil;
        int expectedFlag;
        const char* shown;
    };
    for (const Case& c : {Case{"a colour only", false, 0, ""}, Case{"a colour and a stencil", true, 1, "Select Stencil Tab"}}) {
        SCOPED_TRACE(c.name);
        auto* levelObject = SceneObject::Create("Level");
        levelObject->SetActive(false);
        auto* level = levelObject->AddComponent<LevelSettings>();
        auto colour = std::make_shared<InventoryColorData>();
        colour->name = "Sky";
        level->_requiredItems.push_back(colour);
        if (c.withStencil) {
            auto stencil = std::make_shared<InventoryStencilData>();
            stencil->name = "Heart";
            level->_requiredItems.push_back(stencil);
        }
        levelObject->SetActive(true);
        Build(0);
        root->transform().SetParent(&levelObject->transform(), true);
        GameplayModeManager::OnStartGameplay.Raise();
        EXPECT_EQ(Prefs::StencilTutorial(), c.expectedFlag);
        EXPECT_EQ(Shown(), c.shown);
        engine.DestroyNow(levelObject);
    }
    engine.DestroyNow(inventoryObject);
}

// A strip undone, or thrown away as too short (a tap where the hint says
// "Tap and Drag"), while the walk-through still waits for its first good strip
// starts the tape step again: the hint back at home (after the undo hint has
// closed), the machine left to the guide again, and the guide asleep at its
// line's start. Once a strip is laid right, neither touches the chain.
TEST_F(HandTest, AStripLostBeforeTheFirstGoodOneShowsTheTapeHintAgain) {
    struct Case {
        const char* name;
        std::function<void()> lose;
    };
    const Case cases[] = {
        {"undone", [] {
             FeedbackController::OnPastedWrong.Raise();
             TapeTrimmer::OnUndoTape.Raise();
         }},
        {"thrown away", [] { TapeCreator::OnDiscardedTape.Raise(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::SetUndoButtonTutorial(0);
        auto* guideObject = SceneObject::Create("Tape Guide");
        guideObject->transform().SetPosition({-0.8f, 0.4f, 0.f});
        auto* guide = guideObject->AddComponent<HologramTapeMachineController>();
        auto* machineObject = SceneObject::Create("Tape Machine");
        auto* machine = machineObject->AddComponent<TapeMachineController>();
        Build(1);
        controller->_tapeGuide.Reset(guide);
        controller->_tapeMachine.Reset(machine);
        StartGameplay();
        Transform* home = hand->parent();
        Down();  // the guide shows and glides off as the strip runs
        guideObject->transform().SetPosition({0.6f, 0.4f, 0.f});
        machine->SetTutorial(false);
        Up();

        c.lose();
        EXPECT_TRUE(machine->Tutorial()) << "the next strip is started by the guide";
        EXPECT_FALSE(guideObject->activeSelf());
        EXPECT_NEAR(guideObject->transform().position().x, -0.8f, 1e-5f);
        engine.RunFrames(1, kDt);
        EXPECT_EQ(Shown(), "Tap and Drag To Taping");
        EXPECT_EQ(HandAt(), home);
        Down();
        EXPECT_EQ(Shown(), "") << "the hint closes on the press, as the first time";
        EXPECT_TRUE(guideObject->activeSelf()) << "and the guide shows again";
        Up();
        FeedbackController::OnPastedCorrect.Raise();
        EXPECT_EQ(Shown(), "Select Paint");

        c.lose();
        engine.RunFrames(1, kDt);
        EXPECT_EQ(Shown(), "Select Paint") << "past the tape step a lost strip is only that";
        engine.DestroyNow(guideObject);
        engine.DestroyNow(machineObject);
        engine.DestroyNow(root);
    }
}

// After the first level the stencil hint opens at the start of gameplay when
// the stencil tab shows, written as shown at once; it leads to the tab, then
// a stencil, then the drag. While the first level's walk-through is still to
// come it waits, so it is never used up unseen under the tape hint.
TEST_F(HandTest, TheStencilHintIsWrittenWhenItOpens) {
    Build(1);
    StartGameplay();
    EXPECT_EQ(Prefs::StencilTutorial(), 0) << "not during the first level's walk-through";
    engine.DestroyNow(root);

    Build(0);
    menu.stencilTab->sceneObject()->SetActive(false);
    GameplayModeManager::OnStartGameplay.Raise();
    EXPECT_EQ(Prefs::StencilTutorial(), 0) << "no stencils, no tab, no hint";
    menu.stencilTab->sceneObject()->SetActive(true);

    GameplayModeManager::OnStartGameplay.Raise();
    EXPECT_EQ(Prefs::StencilTutorial(), 1);
    EXPECT_EQ(Shown(), "Select Stencil Tab");
    EXPECT_EQ(HandAt(), menu.stencilTab);
    ChooseTab(menu.sizeTab);
    EXPECT_EQ(Shown(), "Select Stencil Tab");
    ChooseTab(menu.stencilTab);
    EXPECT_EQ(Shown(), "Select Stencil");
    EXPECT_EQ(HandAt(), menu.stencilContent->GetChild(0));
    Click(menu.paintContent->GetChild(0));
    EXPECT_EQ(Shown(), "Select Stencil");
    Click(menu.stencilContent->GetChild(0));
    EXPECT_EQ(Shown(), "Drag to Move Stencil");
    EXPECT_TRUE(meta->activeSelf());
    Down();
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(HandShown());

    // Left before choosing the tab, it does not come back.
    engine.DestroyNow(root);
    Build(0);
    GameplayModeManager::OnStartGameplay.Raise();
    EXPECT_EQ(Shown(), "");
}

// After the first win an idle player is shown the drag after ten seconds
// without a touch, and again every ten seconds; a touch restarts the count,
// and the end of gameplay stops it. The first level has no idle hint.
TEST_F(HandTest, TheIdleHintComesAfterTenSecondsWithoutATouch) {
    Prefs::SetStencilTutorial(1);
    Build(1);
    StartGameplay();
    Down();  // the tape hint away
    engine.RunSeconds(12.f, kDt);
    EXPECT_EQ(Shown(), "") << "not in the first level";
    engine.DestroyNow(root);

    Build(0);
    GameplayModeManager::OnStartGameplay.Raise();
    engine.RunSeconds(9.5f, kDt);
    EXPECT_EQ(Shown(), "");
    engine.RunSeconds(1.f, kDt);
    EXPECT_EQ(Shown(), "Drag to Paint");
    EXPECT_TRUE(HandShown());
    EXPECT_TRUE(animator->GetBool("Freeflow"));

    // Still idle: it opens again ten seconds later.
    text->sceneObject()->SetActive(false);
    engine.RunSeconds(9.f, kDt);
    EXPECT_EQ(Shown(), "");
    engine.RunSeconds(1.5f, kDt);
    EXPECT_EQ(Shown(), "Drag to Paint");
    Down();
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(HandShown());

    // A real touch restarts the count; the time it is held does not count.
    engine.RunSeconds(5.f, kDt);
    script.QueueDown(Px({0.f, 0.f}));
    engine.RunSeconds(20.f, kDt);
    EXPECT_EQ(Shown(), "") << "held down";
    script.QueueUp();
    engine.RunSeconds(9.f, kDt);
    EXPECT_EQ(Shown(), "");
    engine.RunSeconds(1.5f, kDt);
    EXPECT_EQ(Shown(), "Drag to Paint");
    Down();

    GameplayModeManager::OnFinishedGameplay.Raise();
    engine.RunSeconds(15.f, kDt);
    EXPECT_EQ(Shown(), "") << "no count outside gameplay";
}

// The H key shows the pointer's hand and hides it; it follows the pointer.
TEST_F(HandTest, TheHKeyTogglesTheCursorHand) {
    auto* cursorHand = SceneObject::Create("Cursor Hand", &canvas()->transform());
    RectTransform::Ensure(cursorHand);
    cursorHand->SetActive(false);
    auto* cursor = SceneObject::Create("Hand Cursor")->AddComponent<HandCursor>();
    cursor->_hand.Reset(&cursorHand->transform());
    engine.RunFrames(1, kDt);
    script.QueueMove({300.f, 400.f});
    script.QueueKey(Key::H);
    engine.RunFrames(2, kDt);
    EXPECT_TRUE(cursor->isOpen());
    EXPECT_TRUE(cursorHand->activeSelf());
    script.QueueMove({320.f, 700.f});
    engine.RunFrames(1, kDt);
    EXPECT_NEAR(cursorHand->transform().position().x, 320.f, 1e-3f);
    EXPECT_NEAR(cursorHand->transform().position().y, 700.f, 1e-3f);
    script.QueueKey(Key::H);
    engine.RunFrames(2, kDt);
    EXPECT_FALSE(cursor->isOpen());
    EXPECT_FALSE(cursorHand->activeSelf());
}

// A level left half-way through a chain takes the hand's handlers with it:
// the next level's taps and presses never reach a destroyed hand.
TEST_F(HandTest, ADestroyedHandLeavesNoHandlerBehind) {
    const size_t clicks = MenuItem::OnClick.Count(), downs = InputManager::OnPointerDown.Count(),
                 ups = InputManager::OnPointerUp.Count(), tabs = TabController::OnChangedTab.Count();
    Build(0);
    GameplayModeManager::OnStartGameplay.Raise();  // the stencil hint waits for its tab
    engine.RunSeconds(21.f, kDt);                  // the idle hint opens twice
    FeedbackController::OnPastedWrong.Raise();     // the undo hint waits for the undo
    engine.DestroyNow(root);
    EXPECT_EQ(MenuItem::OnClick.Count(), clicks);
    EXPECT_EQ(InputManager::OnPointerDown.Count(), downs);
    EXPECT_EQ(InputManager::OnPointerUp.Count(), ups);
    EXPECT_EQ(TabController::OnChangedTab.Count(), tabs);
    EXPECT_EQ(TapeTrimmer::OnUndoTape.Count(), 0u);

    Build(1);
    StartGameplay();
    Down();
    FeedbackController::OnPastedCorrect.Raise();  // waits for the colour
    engine.DestroyNow(root);
    EXPECT_EQ(MenuItem::OnClick.Count(), clicks);
}

// Each step closes at the latest when what it asks has been done: a size
// chosen under "Select Size Tab" means the size tab is open, and a tab
// asked for that is already open needs no tap.
TEST_F(HandTest, AStepClosesOnceWhatItAsksIsDone) {
    struct Case {
        const char* name;
        std::function<void()> done;
        std::string after;
        Transform* Menu::*handAt;  // nullptr: at home
    };
    const Case cases[] = {
        {"the asked size, with the tab never tapped", [&] { Click(menu.size); }, "Drag to Paint", nullptr},
        {"another size, with the tab never tapped", [&] { Click(menu.otherSize); }, "Select Brush Size", &Menu::size},
        {"the size tab", [&] { ChooseTab(menu.sizeTab); }, "Select Brush Size", &Menu::size},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(1);
        Transform* const home = HandAt();
        StartGameplay();
        Down();
        FeedbackController::OnPastedCorrect.Raise();
        Click(menu.paintContent->GetChild(1));
        ASSERT_EQ(Shown(), "Select Size Tab");
        c.done();
        EXPECT_EQ(Shown(), c.after);
        EXPECT_EQ(HandAt(), c.handAt ? menu.*c.handAt : home);
        engine.DestroyNow(root);
    }
}

// A colour picked before the first strip leaves taping: the tape hint, whose
// drag would now paint, goes with the taping mode and comes back with it, and
// a press while painting does not wake the guide. A press in taping closes
// the hint and shows the guide, as without the detour.
TEST_F(HandTest, TheTapeHintFollowsTheTapingMode) {
    auto* modes = SceneObject::Create("Modes");
    auto* taping = modes->AddComponent<Gameplay::Mode::TapingMode>();
    auto* painting = modes->AddComponent<Gameplay::Mode::PaintingMode>();
    auto* guideObject = SceneObject::Create("Tape Guide");
    guideObject->SetActive(false);
    auto* guide = guideObject->AddComponent<HologramTapeMachineController>();
    Build(1);
    controller->_tapeGuide.Reset(guide);
    StartGameplay();
    ASSERT_EQ(Shown(), "Tap and Drag To Taping");
    struct Step {
        Gameplay::Mode::GameplayMode* mode;
        bool press;  // a press on the wall in that mode
        const char* shown;
        bool guideShown;
    };
    const Step steps[] = {
        {painting, false, "", false},
        {painting, true, "", false},
        {taping, false, "Tap and Drag To Taping", false},
        {taping, true, "", true},
        {painting, false, "", true},
        {taping, false, "", true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << (s.mode == taping ? "taping" : "painting") << (s.press ? ", a press" : ""));
        GameplayModeManager::OnChangedMode.Raise(s.mode);
        if (s.press) Down();
        EXPECT_EQ(Shown(), s.shown);
        EXPECT_EQ(HandShown(), *s.shown != 0);
        EXPECT_EQ(guideObject->activeSelf(), s.guideShown);
        if (s.press) Up();
    }
    engine.DestroyNow(guideObject);
    engine.DestroyNow(modes);
}

// The undo hint goes and comes with the undo button, which shows only in
// taping, until the undo closes it for good.
TEST_F(HandTest, TheUndoHintFollowsItsButton) {
    auto* modes = SceneObject::Create("Modes");
    auto* taping = modes->AddComponent<Gameplay::Mode::TapingMode>();
    auto* painting = modes->AddComponent<Gameplay::Mode::PaintingMode>();
    Build(0);
    GameplayModeManager::OnStartGameplay.Raise();
    FeedbackController::OnPastedWrong.Raise();
    ASSERT_EQ(Shown(), "Undo Tape");
    struct Step {
        Gameplay::Mode::GameplayMode* mode;
        bool shown;
    };
    for (const Step& s : {Step{painting, false}, Step{taping, true}, Step{painting, false}, Step{taping, true}}) {
        SCOPED_TRACE(s.shown ? "taping" : "painting");
        GameplayModeManager::OnChangedMode.Raise(s.mode);
        EXPECT_EQ(Shown(), s.shown ? "Undo Tape" : "");
        EXPECT_EQ(HandShown(), s.shown);
        if (s.shown) { EXPECT_EQ(HandAt(), menu.undo); }
    }
    TapeTrimmer::OnUndoTape.Raise();
    EXPECT_EQ(Shown(), "");
    GameplayModeManager::OnChangedMode.Raise(painting);
    GameplayModeManager::OnChangedMode.Raise(taping);
    EXPECT_EQ(Shown(), "") << "closed for good by the undo";
    EXPECT_FALSE(HandShown());
}

// The end of gameplay closes whatever hint of it shows, so none stays over
// the finish panel, and leaves nothing waiting: the next press on the way
// to the finish opens no guide and changes no hint.
TEST_F(HandTest, NoGameplayHintOutlivesGameplay) {
    struct Case {
        const char* name;
        int levelTutorial;
        std::function<void()> open;
        std::string shown;
    };
    const Case cases[] = {
        {"the tape hint", 1, [] {}, "Tap and Drag To Taping"},
        {"a colour", 1, [] { Down(); FeedbackController::OnPastedCorrect.Raise(); }, "Select Paint"},
        {"the fill", 1, [&] { FollowToTheFillHint(); }, "Tap and Hold to FILL"},
        {"the undo", 0, [] { FeedbackController::OnPastedWrong.Raise(); }, "Undo Tape"},
        {"the stencil tab", 0, [] {}, "Select Stencil Tab"},
        {"the idle hand", 0, [&] { Prefs::SetStencilTutorial(1); engine.RunSeconds(10.5f, kDt); }, "Drag to Paint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::SetStencilTutorial(0);
        Prefs::SetUndoButtonTutorial(0);
        Build(c.levelTutorial);
        StartGameplay();
        c.open();
        ASSERT_EQ(Shown(), c.shown);
        const size_t downs = InputManager::OnPointerDown.Count(), clicks = MenuItem::OnClick.Count();
        GameplayModeManager::OnFinishedGameplay.Raise();  // no tape: no rip hint
        EXPECT_EQ(Shown(), "");
        EXPECT_FALSE(HandShown());
        EXPECT_LE(InputManager::OnPointerDown.Count(), downs);
        EXPECT_LE(MenuItem::OnClick.Count(), clicks);
        Down();
        Up();
        engine.RunSeconds(11.f, kDt);
        EXPECT_EQ(Shown(), "") << "nothing comes back before gameplay does";
        engine.DestroyNow(root);
    }
}
