/*
 * Tests the menu ring by itself: which menus are open after a step, how unlock queues and the flag
 * to close other menus change that, and how the transition panel follows its event. MakeRing
 * builds an active ring of inactive menus; a step then comes from an event, a key or a direct
 * ChangeUIMenu call, and Open reads the outcome from the menu objects. The last test covers how
 * the main menu hides its children.
 */
#include <gtest/gtest.h>

#include "game/core/central.h"
#include "game/core/loop_test_fixture.h"
#include "game/core/main_menu_ui.h"
#include "game/core/ui_loop.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"

using DF::Core::GamePrefs;
using DF::Handlers::DanfelEventHandler;
using DF::Loader::UI_Loop;

namespace {

class UiLoopTest : public LoopTest {
protected:
    // A ring of menus; unlock queues per menu, empty for "always opens".
    UI_Loop* MakeRing(const std::vector<std::vector<int>>& queues) {
        // The ring object is active from the start and gets its menus afterwards, so the ring must
        // read its list when it steps. A second call leaves the earlier ring in the scene; tests
        // that build several call ChangeUIMenu on the newest, since a raised event would reach the
        // older ones too.
        SceneObject* o = SceneObject::Create("Loop");
        ring = o->AddComponent<UI_Loop>();
        for (size_t i = 0; i < queues.size(); ++i) {
            auto* menu = Inactive("Menu" + std::to_string(i), &o->transform())->AddComponent<TestMenu>();
            menu->useUnlockQueue = !queues[i].empty();
            menu->unlockQueue = queues[i];
            ring->uILoop.push_back(menu);
        }
        return ring;
    }
    // Lists each open menu and not just the first, so one left open by mistake shows up.
    std::vector<int> Open() const {
        std::vector<int> out;
        for (size_t i = 0; i < ring->uILoop.size(); ++i)
            if (ring->uILoop[i]->sceneObject()->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
    UI_Loop* ring = nullptr;
};

TEST_F(UiLoopTest, RingStepsThroughEveryMenuAndWraps) {
    MakeRing({{}, {}, {}});
    std::vector<std::vector<int>> seen;
    for (int i = 0; i < 4; ++i) {
        UI_Loop::OnChangeUI.Raise(true);
        seen.push_back(Open());
    }
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{0}, {1}, {2}, {0}}));
    // _uiIndex runs on without wrapping: four steps from -1 reach 3, and GetCurrentUIIndex folds
    // it to 3 mod 3 = 0.
    EXPECT_EQ(ring->_uiIndex, 3);
    EXPECT_EQ(ring->GetCurrentUIIndex(), 0);
}

TEST_F(UiLoopTest, UnlockQueueSkipsAMenuAndTheSkipCountsAsAStep) {
    struct Case {
        int levelNo;
        std::vector<int> open;
        int index;
    };
    // The queue {1, 5} holds the stored level numbers at which menu 0 may open. At 3 the ring
    // passes it and opens menu 1, so the index is 1; at 5 and 1 it stops at 0.
    for (auto c : {Case{3, {1}, 1}, Case{5, {0}, 0}, Case{1, {0}, 0}}) {
        SCOPED_TRACE(c.levelNo);
        GamePrefs::SetLevelNo(c.levelNo);
        MakeRing({{1, 5}, {}});
        ring->ChangeUIMenu(true);
        EXPECT_EQ(Open(), c.open);
        EXPECT_EQ(ring->_uiIndex, c.index);
    }
}

TEST_F(UiLoopTest, WithoutCloseOthersThePreviousMenuStaysOpen) {
    MakeRing({{}, {}, {}});
    ring->ChangeUIMenu(true);
    ring->ChangeUIMenu(false);
    EXPECT_EQ(Open(), (std::vector<int>{0, 1}));
}

TEST_F(UiLoopTest, RingWhereNothingMayOpenGivesUpAfterOneTurn) {
    GamePrefs::SetLevelNo(2);
    MakeRing({{1}, {4, 5}, {0}});
    ring->ChangeUIMenu(true);
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(ring->_uiIndex, 2) << "one full turn of three steps from -1";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no menu that may open"));

    MakeRing({});
    ring->ChangeUIMenu(true);
    // The message logged by the first ring reads "no menu that", so it cannot satisfy this check.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no menus"));
}

TEST_F(UiLoopTest, GameStartAndTheUKeyStepTheRing) {
    MakeRing({{}, {}});
    DanfelHub::Central::OnGameStartedHandler.Raise();
    EXPECT_EQ(Open(), (std::vector<int>{0}));
    InputSystem::Current().Scripted().QueueKey(Key::U);
    engine.RunFrames(2, 1.f / 60);
    EXPECT_EQ(Open(), (std::vector<int>{1}));
}

TEST_F(UiLoopTest, TransitionPanelCoversAndUncovers) {
    MakeRing({{}});
    SceneObject* panel = Inactive("Transition");
    auto* t = panel->AddComponent<TestTransition>();
    ring->transitionPanel = panel;
    DanfelEventHandler::OnShowTransition.Raise(true);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(t->closes, 1);
    DanfelEventHandler::OnShowTransition.Raise(false);
    EXPECT_EQ(t->opens, 1);

    ring->ChangeUIMenu(true);
    ring->uILoop[0]->CloseMenu();
    // The menu was closed by hand; completing the transition has to show it again and uncover the
    // screen a second time.
    ring->OnTrasectionComplete();
    EXPECT_EQ(Open(), (std::vector<int>{0}));
    EXPECT_EQ(t->opens, 2);
}

TEST_F(UiLoopTest, PanelWithoutATransitionLogsAndStaysActive) {
    MakeRing({{}});
    SceneObject* panel = Inactive("Transition");
    ring->transitionPanel = panel;
    DanfelEventHandler::OnShowTransition.Raise(true);
    // The panel is activated even though it has no transition to play; the error is the one sign
    // of the gap.
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "TRANSITION PANEL BULUNAMADI"));
}

TEST_F(UiLoopTest, DisabledRingIgnoresRequests) {
    MakeRing({{}, {}});
    ring->SetEnabled(false);
    UI_Loop::OnChangeUI.Raise(true);
    EXPECT_TRUE(Open().empty());
}

TEST_F(UiLoopTest, MainMenuHidesEverythingButTheCoinCounter) {
    SceneObject* menuObject = SceneObject::Create("Main");
    auto* menu = menuObject->AddComponent<DF::Loader::MainMenuUI>();
    SceneObject* money = SceneObject::Create("Money", &menuObject->transform());
    SceneObject* play = SceneObject::Create("Play", &menuObject->transform());
    SceneObject* title = SceneObject::Create("Title", &menuObject->transform());
    // CloseChilds spares the child held here, so the reference must be set before the call.
    menu->_money = money;
    menu->CloseChilds();
    EXPECT_TRUE(money->activeSelf());
    EXPECT_FALSE(play->activeSelf());
    EXPECT_FALSE(title->activeSelf());
    menu->OpenChilds();
    EXPECT_TRUE(play->activeSelf());
    EXPECT_TRUE(title->activeSelf());
}

}  // namespace
