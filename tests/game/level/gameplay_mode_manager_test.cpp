/*
 * Checks which tool is on in a level, brush, tape machine or stencil, and how menu clicks move
 * between their modes. A click is a record raised on the menu item event; the mode manager picks a
 * mode by the record's kind, leaves the old mode and hands the record to the new one. Clicks count
 * only between Init and CloseAllModes and while the manager is enabled, whereas PassToMode
 * switches directly, even before Init. The fixture counts start and finish events and lists the
 * announced mode changes, so tests clear or compare that list around the action they study.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/gameplay_mode_manager.h"
#include "game/painting/brush.h"
#include "game/painting/brush_controller.h"
#include "game/painting/paintter.h"
#include "game/stencil/stencil.h"
#include "game/stencil/stencil_controller.h"
#include "game/taping/tape_creator.h"
#include "game/taping/tape_machine_controller.h"
#include "game/ui/density_item.h"
#include "game/ui/paint_item.h"
#include "game/ui/stencil_item.h"
#include "game/ui/tape_item.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/store/settings_store.h"

using Gameplay::GameplayModeManager;
using Gameplay::Mode::GameplayMode;
using Gameplay::Mode::PaintingMode;
using Gameplay::Mode::TapingMode;

namespace {

// A record of a kind no listener knows.
struct OtherDTO : Item::MenuItem::DTO {
    using DTO::DTO;
};

}  // namespace

// The three tools and their modes, as a level scene holds them: everything is
// made inactive and switched on at once, so the modes wake with their fields set.
class GameplayModes : public testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        // Settings are kept in one shared store; emptying it stops values saved by an earlier test
        // from reaching the tools.
        SettingsStore::Instance().DeleteAll();
        root = SceneObject::Create("Level");
        root->SetActive(false);
        Transform* r = &root->transform();

        auto* brushObject = SceneObject::Create("Brush", r);
        // Placed before the scene wakes, so this is the start position the painting mode returns
        // the brush to.
        brushObject->transform().SetPosition(kBrushStart);
        brush = brushObject->AddComponent<Brush>();
        auto* painting = SceneObject::Create("Painting", r);
        brushController = painting->AddComponent<BrushController>();
        brushController->_brush.Reset(brushObject);
        paintter = painting->AddComponent<Paintter>();
        paintter->_brush.Reset(brush);

        tapeMachine = SceneObject::Create("Tape Machine", r);
        tapeMachine->transform().SetPosition(kTapeStart);
        auto* taping = SceneObject::Create("Taping", r);
        tapeMachineController = taping->AddComponent<TapeMachineController>();
        tapeMachineController->_tape.Reset(tapeMachine);
        tapeCreator = taping->AddComponent<TapeCreator>();
        tapeCreator->_tapeMachine.Reset(&tapeMachine->transform());

        auto* templates = SceneObject::Create("Templates", r);
        // The parent is off, so the templates are not active in the scene themselves, although
        // each is switched on in its own right.
        templates->SetActive(false);
        starTemplate = SceneObject::Create("Star", &templates->transform());
        circleTemplate = SceneObject::Create("Circle", &templates->transform());
        auto* stencilObject = SceneObject::Create("Stencil", r);
        stencil = stencilObject->AddComponent<Stencil>();
        stencilController = stencilObject->AddComponent<StencilController>();
        stencilController->_stencil.Reset(stencil);

        // The modes and their manager share one object; each is given its tool and the tool's
        // controllers before anything wakes.
        auto* modes = SceneObject::Create("Modes", r);
        paintingMode = modes->AddComponent<PaintingMode>();
        paintingMode->_brush.Reset(brush);
        paintingMode->_paintter.Reset(paintter);
        paintingMode->_brushController.Reset(brushController);
        tapingMode = modes->AddComponent<TapingMode>();
        tapingMode->_tapeMachine.Reset(tapeMachine);
        tapingMode->_tapeCreator.Reset(tapeCreator);
        tapingMode->_tapeMachineController.Reset(tapeMachineController);
        stencilMode = modes->AddComponent<StencilMode>();
        stencilMode->_stencil.Reset(stencil);
        stencilMode->_stencilController.Reset(stencilController);
        manager = modes->AddComponent<GameplayModeManager>();
        manager->_paintingMode.Reset(paintingMode);
        manager->_tapingMode.Reset(tapingMode);
        manager->_stencilMode.Reset(stencilMode);

        // Stands in for the menu entry that was clicked; every record needs a transform, and the
        // tests do not look at this one.
        item = SceneObject::Create("Item", r);
        root->SetActive(true);

        // Added after the scene has woken, so the counters and the list hold only what the tests
        // cause.
        GameplayModeManager::OnStartGameplay.Add([this] { ++started; });
        GameplayModeManager::OnFinishedGameplay.Add([this] { ++finished; });
        GameplayModeManager::OnChangedMode.Add([this](GameplayMode* m) { changes.push_back(m); });
    }

    // Raises the event directly, with no button or menu in between. The record is passed by
    // pointer and has to live through the call.
    void Click(const Item::MenuItem::DTO* dto) { Item::MenuItem::OnClick.Raise(dto); }

    // On means the object is active together with its parents and both components are enabled. The
    // tape and stencil checks below follow the same rule.
    bool BrushOn() const {
        return brush->sceneObject()->activeInHierarchy() && paintter->enabled() && brushController->enabled();
    }
    bool TapeOn() const {
        return tapeMachine->activeInHierarchy() && tapeCreator->enabled() && tapeMachineController->enabled();
    }
    bool StencilOn() const { return stencil->sceneObject()->activeInHierarchy() && stencilController->enabled(); }
    // Exactly the tools of the mode in force are on.
    void ExpectOnlyToolsOf(GameplayMode* mode) const {
        EXPECT_EQ(BrushOn(), mode == paintingMode);
        EXPECT_EQ(TapeOn(), mode == tapingMode);
        EXPECT_EQ(StencilOn(), mode == stencilMode);
    }

    // The two starts differ in every coordinate, and the tests move the tools well away from them,
    // so a position that was not restored is noticed.
    inline static const Vec3 kBrushStart{0.5f, 1.f, -0.02f};
    inline static const Vec3 kTapeStart{-1.f, 2.f, -0.01f};

    Engine engine;
    SceneObject* root = nullptr;
    Brush* brush = nullptr;
    BrushController* brushController = nullptr;
    Paintter* paintter = nullptr;
    SceneObject* tapeMachine = nullptr;
    TapeMachineController* tapeMachineController = nullptr;
    TapeCreator* tapeCreator = nullptr;
    SceneObject* starTemplate = nullptr;
    SceneObject* circleTemplate = nullptr;
    Stencil* stencil = nullptr;
    StencilController* stencilController = nullptr;
    PaintingMode* paintingMode = nullptr;
    TapingMode* tapingMode = nullptr;
    StencilMode* stencilMode = nullptr;
    GameplayModeManager* manager = nullptr;
    SceneObject* item = nullptr;
    int started = 0, finished = 0;
    std::vector<GameplayMode*> changes;
};

// Before gameplay no tool is on; Init enters painting and announces it.
TEST_F(GameplayModes, InitStartsInPaintingMode) {
    ExpectOnlyToolsOf(nullptr);
    EXPECT_EQ(manager->CurrentMode(), nullptr);
    manager->Init();
    EXPECT_EQ(manager->CurrentMode(), paintingMode);
    ExpectOnlyToolsOf(paintingMode);
    EXPECT_EQ(started, 1);
    // Entering painting through Init raises the start event but not the change event, which
    // belongs to clicks.
    EXPECT_TRUE(changes.empty()) << "Init is no menu click";
}

// The mode each kind of record leads to, from each mode, and whether the
// click announces a change (a re-entered mode is announced too).
TEST_F(GameplayModes, ClicksSwitchByRecordKind) {
    // The values are used as indexes into the records array below, so both must keep the same
    // order, with None last for the null record. Within this test TapeOn is the enumerator and
    // hides the fixture's method of that name.
    enum Kind { Paint, Density, TapeOn, TapeOff, StencilKind, Other, None };
    struct Case {
        const char* name;
        GameplayMode* from;
        Kind kind;
        GameplayMode* to;
        // Whether the click adds an entry to the change list; it can be true even when from and to
        // are the same mode.
        bool announced;
    };
    // Paint and size clicks made while painting go to the brush and re-enter nothing, hence no
    // announcement. Tape off always leads to painting, also from painting itself, and that
    // re-entry is announced. Null and unknown records leave both the mode and the list alone.
    const Case cases[] = {
        {"paint while painting", paintingMode, Paint, paintingMode, false},
        {"size while painting", paintingMode, Density, paintingMode, false},
        {"paint while taping", tapingMode, Paint, paintingMode, true},
        {"size while placing a stencil", stencilMode, Density, paintingMode, true},
        {"tape on while painting", paintingMode, TapeOn, tapingMode, true},
        {"tape on while taping", tapingMode, TapeOn, tapingMode, true},
        {"tape off while painting", paintingMode, TapeOff, paintingMode, true},
        {"tape off while taping", tapingMode, TapeOff, paintingMode, true},
        {"tape on while placing a stencil", stencilMode, TapeOn, tapingMode, true},
        {"stencil while painting", paintingMode, StencilKind, stencilMode, true},
        {"stencil while placing a stencil", stencilMode, StencilKind, stencilMode, true},
        {"no record while taping", tapingMode, None, tapingMode, false},
        {"unknown record while taping", tapingMode, Other, tapingMode, false},
        {"unknown record while painting", paintingMode, Other, paintingMode, false},
    };
    // Needed once before the loop: without it gameplay has not begun and every click would be
    // ignored.
    manager->Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the manager in the case's starting mode without a record. The list is cleared
        // afterwards so that it holds only what the click announces.
        manager->PassToMode(c.from, nullptr);
        changes.clear();
        // One record of each kind, made anew every turn. They are locals, so the pointers handed
        // to Click are good only until the end of the turn.
        const Item::PaintItem::PaintItemDTO paint(&item->transform(), Color::Blue());
        const Item::DensityItem::DensityItemDTO density(&item->transform(), 0.1f);
        const Item::TapeItem::TapeItemDTO tapeOn(&item->transform(), true);
        const Item::TapeItem::TapeItemDTO tapeOff(&item->transform(), false);
        const Item::StencilItem::StencilItemDTO star(&item->transform(), starTemplate);
        const OtherDTO other(&item->transform());
        // Indexed by Kind: Paint is 0, StencilKind is 4 and None is 6, the null at the end.
        const Item::MenuItem::DTO* records[] = {&paint, &density, &tapeOn, &tapeOff, &star, &other, nullptr};
        Click(records[c.kind]);
        EXPECT_EQ(manager->CurrentMode(), c.to);
        ExpectOnlyToolsOf(c.to);
        // Comparing the whole list also catches a change announced twice.
        if (c.announced) EXPECT_EQ(changes, std::vector<GameplayMode*>{c.to});
        else EXPECT_TRUE(changes.empty());
    }
}

// A colour chosen while taping reaches the brush, though the brush was not
// listening when the click was raised.
TEST_F(GameplayModes, AColourWhileTapingReachesTheBrush) {
    manager->Init();
    const Item::TapeItem::TapeItemDTO tapeOn(&item->transform(), true);
    // Taping switches the brush off, so the colour click below finds no listening brush; the
    // painting mode has to pass the record on as it is entered.
    Click(&tapeOn);
    const Color green(0.1f, 0.8f, 0.2f, 1.f);
    const Item::PaintItem::PaintItemDTO paint(&item->transform(), green);
    Click(&paint);
    EXPECT_EQ(manager->CurrentMode(), paintingMode);
    EXPECT_EQ(brush->Color(), green);

    // While painting, the brush takes the click itself and the mode stays.
    const Item::DensityItem::DensityItemDTO size(&item->transform(), 0.15f);
    Click(&size);
    EXPECT_FLOAT_EQ(brush->Thickness(), 0.15f);
}

// Every enter puts the tool back where it started.
TEST_F(GameplayModes, EnteringPutsTheToolBackAtItsStart) {
    manager->Init();
    brush->transform().SetPosition({2.f, -1.f, -0.02f});
    const Item::TapeItem::TapeItemDTO tapeOff(&item->transform(), false);
    // Tape off while painting re-enters painting, which is enough to bring the moved brush back.
    // No frame runs in between, so the positions can be compared exactly.
    Click(&tapeOff);
    EXPECT_EQ(brush->transform().position(), kBrushStart);

    const Item::TapeItem::TapeItemDTO tapeOn(&item->transform(), true);
    Click(&tapeOn);
    tapeMachine->transform().SetPosition({1.f, 1.f, -0.01f});
    // The same holds for taping: a second tape on re-enters the mode and resets the machine.
    Click(&tapeOn);
    EXPECT_EQ(tapeMachine->transform().position(), kTapeStart);
}

// A second stencil while placing one re-enters the mode with the new record.
TEST_F(GameplayModes, ASecondStencilReplacesTheFirst) {
    manager->Init();
    const Item::StencilItem::StencilItemDTO star(&item->transform(), starTemplate);
    const Item::StencilItem::StencilItemDTO circle(&item->transform(), circleTemplate);
    Click(&star);
    // Stops the test here if there is no stencil, since the next line reads through the pointer.
    ASSERT_NE(stencil->CurrentStencil(), nullptr);
    EXPECT_EQ(stencil->CurrentStencil()->sceneObject()->name(), "Star");
    // A Ref turns empty once its target is destroyed, so it can be tested later where a plain
    // pointer would dangle.
    Ref<Transform> first(stencil->CurrentStencil());
    Click(&circle);
    // The old stencil is destroyed with the frame, not within the click, so one step has to run
    // before the check.
    engine.Step(kDt);
    EXPECT_FALSE(first) << "the first stencil was thrown away";
    ASSERT_NE(stencil->CurrentStencil(), nullptr);
    EXPECT_EQ(stencil->CurrentStencil()->sceneObject()->name(), "Circle");
    // Both clicks are announced, though the second one stays in the same mode.
    EXPECT_EQ(changes, (std::vector<GameplayMode*>{stencilMode, stencilMode}));
}

// Closing leaves every tool off and announces the end.
TEST_F(GameplayModes, CloseAllModesLeavesNoToolOn) {
    // Every turn starts gameplay again with Init after the close of the turn before, so closing
    // must leave the manager ready for a new start. Three turns give 3 starts and 3 finishes.
    for (GameplayMode* mode : std::vector<GameplayMode*>{paintingMode, tapingMode, stencilMode}) {
        manager->Init();
        // Init always enters painting; this moves on to the mode under test, so closing is tried
        // from each of the three.
        manager->PassToMode(mode, nullptr);
        manager->CloseAllModes();
        ExpectOnlyToolsOf(nullptr);
    }
    EXPECT_EQ(started, 3);
    EXPECT_EQ(finished, 3);
}

// A disabled manager hears no clicks.
TEST_F(GameplayModes, ADisabledManagerIgnoresClicks) {
    manager->Init();
    manager->SetEnabled(false);
    const Item::TapeItem::TapeItemDTO tapeOn(&item->transform(), true);
    Click(&tapeOn);
    EXPECT_EQ(manager->CurrentMode(), paintingMode);
    // Enabling again is enough: the manager listens once more and gameplay is still in progress,
    // with no second Init.
    manager->SetEnabled(true);
    Click(&tapeOn);
    EXPECT_EQ(manager->CurrentMode(), tapingMode);
}

// Outside gameplay (before Init, after CloseAllModes) no menu click switches
// a tool on: the level's menu is on screen during the marker's flight, and
// its tape button fires when it is first shown.
TEST_F(GameplayModes, ClicksOutsideGameplaySwitchNoToolOn) {
    const Item::TapeItem::TapeItemDTO tapeOn(&item->transform(), true);
    const Item::PaintItem::PaintItemDTO paint(&item->transform(), Color::Blue());
    const Item::StencilItem::StencilItemDTO star(&item->transform(), starTemplate);
    // One record for each tool, all raised before Init; the current mode must stay null after
    // every one.
    for (const Item::MenuItem::DTO* record : std::vector<const Item::MenuItem::DTO*>{&tapeOn, &paint, &star}) {
        Click(record);
        ExpectOnlyToolsOf(nullptr);
        EXPECT_EQ(manager->CurrentMode(), nullptr);
    }
    EXPECT_TRUE(changes.empty());

    manager->Init();
    // The other side of gameplay: Init has been called, but closing must shut clicks out again.
    manager->CloseAllModes();
    Click(&tapeOn);
    ExpectOnlyToolsOf(nullptr);
    // Covers the whole test, as the list was not cleared: neither Init nor CloseAllModes announces
    // a change.
    EXPECT_EQ(changes, std::vector<GameplayMode*>{});
}

// A mode entered before Init (however it got there) is left by Init: only
// the brush is on, back at its start.
TEST_F(GameplayModes, AModeEnteredEarlyNeverSurvivesInit) {
    for (GameplayMode* early : std::vector<GameplayMode*>{tapingMode, stencilMode}) {
        SCOPED_TRACE(early == tapingMode ? "taping" : "stencil");
        const Item::StencilItem::StencilItemDTO star(&item->transform(), starTemplate);
        // PassToMode does not wait for Init, unlike a click, so it can put a mode in force early.
        // The star record goes to the taping mode too, which has to cope with a kind that is not
        // its own.
        manager->PassToMode(early, &star);
        // Moves the brush while another mode is in force; Init must do a full enter of painting to
        // bring it back.
        brush->transform().SetPosition({2.f, -1.f, -0.02f});
        manager->Init();
        EXPECT_EQ(manager->CurrentMode(), paintingMode);
        ExpectOnlyToolsOf(paintingMode);
        EXPECT_EQ(brush->transform().position(), kBrushStart);
        // Ends gameplay so that the second turn also starts outside it.
        manager->CloseAllModes();
    }
}
