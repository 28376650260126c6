/*
 * Builds win panels in a scene, presses their buttons or lets time pass, and checks which hub
 * events come out, in what order and at what second. A panel is put together inactive, given a
 * WinPanelControl and one or more passes, and then activated, because the passes take effect on
 * showing. HubRecorder has to exist before the press, since it supplies the names and times
 * compared afterwards. The fixture's pointers refer to the panel built last. Handlers added to the
 * static OnLevelCompleteAnimation outlive a loop turn unless removed by id.
 */
#include <gtest/gtest.h>

#include "extras_test_fixture.h"
#include "game/core/danfel_event_handler.h"
#include "game/extras/level_complete_show.h"
#include "game/unplaced/win_panel_auto_pass.h"
#include "game/extras/win_panel_control.h"
#include "game/extras/win_panel_manuel_pass.h"
#include "game/extras/win_panel_map_pass.h"
#include "platform/haptics/haptics.h"

namespace {

using Names = std::vector<std::string>;

class WinPanelTest : public ExtrasTest {
protected:
    // A win panel under the ring root, with a manual pass; shown at once.
    WinPanelManuelPass* ShowManualPanel(bool useTransition) {
        SceneObject* root = RingRoot(useTransition);
        panel = Inactive("WinPanel", &root->transform());
        panel->AddComponent<WinPanelControl>();
        auto* pass = panel->AddComponent<WinPanelManuelPass>();
        next = AddButton("Next", &panel->transform(), false);
        rewarded = AddButton("RewardedNext", &panel->transform());
        pass->nextButton = next;
        pass->rwNextButton = rewarded;
        panel->SetActive(true);
        return pass;
    }

    SceneObject* panel = nullptr;
    Button* next = nullptr;
    Button* rewarded = nullptr;
};

TEST_F(WinPanelTest, ShowingTheManualPassRevealsAnInteractableNextButton) {
    ShowManualPanel(false);
    EXPECT_TRUE(next->sceneObject()->activeSelf());
    EXPECT_TRUE(next->IsInteractable());
    EXPECT_TRUE(rewarded->IsInteractable());
}

TEST_F(WinPanelTest, NextButtonTimelineByShowAndTransition) {
    struct Case {
        bool useTransition;
        bool levelCompleteShown;
        Names atOnce;       // raised by the press itself
        Names afterwards;   // everything by the end, in order
        float transitionAt; // -1: never
        float nextLevelAt;
    };
    // A level-complete show puts 1.3 s between the coin text and whatever follows it, and the
    // transition puts another 2.5 s between ShowTransition and NextLevel. The last row has both:
    // 1.3 + 2.5 = 3.8 s. With neither, the whole sequence comes out of the press itself, so atOnce
    // and afterwards are the same.
    const Case cases[] = {
        {false, false, {"UpdateCoinText", "ChangeUI(true)", "NextLevel"}, {"UpdateCoinText", "ChangeUI(true)", "NextLevel"}, -1.f, 0.f},
        {false, true, {"UpdateCoinText"}, {"UpdateCoinText", "ChangeUI(true)", "NextLevel"}, -1.f, 1.3f},
        {true, false, {"UpdateCoinText", "ShowTransition(true)"}, {"UpdateCoinText", "ShowTransition(true)", "NextLevel"}, 0.f, 2.5f},
        {true, true, {"UpdateCoinText"}, {"UpdateCoinText", "ShowTransition(true)", "NextLevel"}, 1.3f, 3.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "transition " << c.useTransition << " show " << c.levelCompleteShown);
        Haptics::ClearPlayed();
        HubRecorder hub;
        int shows = 0;
        uint64_t showId = 0;
        // Having a subscriber is all that distinguishes the rows with a show: the pass is set up
        // the same way, yet it holds back what follows the coin text. An id of 0 stands for no
        // handler added.
        if (c.levelCompleteShown) showId = LevelCompleteShow::OnLevelCompleteAnimation.Add([&] { ++shows; });
        ShowManualPanel(c.useTransition);
        float pressedAt = Time::time();

        Click(next);
        EXPECT_EQ(hub.names(), c.atOnce);
        EXPECT_EQ(shows, c.levelCompleteShown ? 1 : 0);
        EXPECT_FALSE(next->interactable()) << "a press locks the panel";
        EXPECT_FALSE(rewarded->interactable());

        // 4.5 s outlasts the latest expected event at 3.8 s, so a repeated or stray one would also
        // end up in the names.
        Run(4.5f);
        EXPECT_EQ(hub.names(), c.afterwards);
        if (c.transitionAt >= 0.f) {
            EXPECT_NEAR(hub.TimeOf("ShowTransition(true)") - pressedAt, c.transitionAt, 0.02f);
        }
        EXPECT_NEAR(hub.TimeOf("NextLevel") - pressedAt, c.nextLevelAt, 0.02f);
        EXPECT_EQ(Haptics::PlayedNames(), Names{"Selection"});
        // The handler holds a reference to this turn's shows counter, so it has to go before the
        // counter leaves scope.
        if (showId) LevelCompleteShow::OnLevelCompleteAnimation.Remove(showId);
        EventRegistry::ClearAll();
    }
}

TEST_F(WinPanelTest, LockedButtonsIgnoreASecondPress) {
    ShowManualPanel(false);
    HubRecorder hub;
    Click(next);
    Click(next);
    Click(rewarded);
    // Three seconds leave room for a delayed second sequence to show up; three presses still give
    // just one set of three names.
    Run(3.f);
    EXPECT_EQ(hub.names(), (Names{"UpdateCoinText", "ChangeUI(true)", "NextLevel"}));
}

TEST_F(WinPanelTest, RewardedButtonOnlyGivesFeedbackAndLocks) {
    ShowManualPanel(false);
    HubRecorder hub;
    Click(rewarded);
    Run(3.f);
    EXPECT_TRUE(hub.entries.empty());
    EXPECT_FALSE(next->interactable());
    EXPECT_EQ(Haptics::PlayedNames(), Names{"Selection"});
    EXPECT_TRUE(log.Contains("Please Add Sound Manager")) << "no sound manager in this scene";
}

TEST_F(WinPanelTest, ShowingAgainUnlocksAndKeepsOneClickHandler) {
    ShowManualPanel(false);
    Click(next);
    // If showing added a handler without dropping the old one, the first show and these three
    // would leave four on each button instead of one.
    for (int i = 0; i < 3; ++i) {
        panel->SetActive(false);
        panel->SetActive(true);
    }
    EXPECT_EQ(next->onClick.Count(), 1u);
    EXPECT_EQ(rewarded->onClick.Count(), 1u);
    EXPECT_TRUE(next->IsInteractable());
    HubRecorder hub;
    Click(next);
    EXPECT_EQ(hub.names(), (Names{"UpdateCoinText", "ChangeUI(true)", "NextLevel"}));
}

TEST_F(WinPanelTest, AutoPassMovesOnAfterItsTimeWithoutAButton) {
    SceneObject* root = RingRoot(true);  // the automatic pass ignores the transition
    panel = Inactive("WinPanel", &root->transform());
    panel->AddComponent<WinPanelControl>();
    panel->AddComponent<WinPanelAutoPass>()->nextLevelPassTime = 2.f;
    HubRecorder hub;
    float shownAt = Time::time();
    panel->SetActive(true);

    // Checked on both sides of the 2 s limit: nothing at 1.9 s, both events by 2.1 s.
    Run(1.9f);
    EXPECT_TRUE(hub.entries.empty());
    Run(0.2f);
    EXPECT_EQ(hub.names(), (Names{"ChangeUI(true)", "NextLevel"}));
    EXPECT_NEAR(hub.TimeOf("NextLevel") - shownAt, 2.f, 0.02f);
}

TEST_F(WinPanelTest, ManualAndAutomaticPassOnOnePanelBothFire) {
    auto* pass = ShowManualPanel(false);
    (void)pass;
    panel->SetActive(false);
    panel->AddComponent<WinPanelAutoPass>()->nextLevelPassTime = 1.f;
    HubRecorder hub;
    panel->SetActive(true);
    EXPECT_EQ(panel->GetComponent<WinPanelControl>()->extensions().size(), 2u);
    Click(next);
    Run(1.5f);
    // The press gives the first three names at once, as there is neither show nor transition; the
    // automatic pass then adds its own two at 1 s, since the press does not cancel it.
    EXPECT_EQ(hub.names(), (Names{"UpdateCoinText", "ChangeUI(true)", "NextLevel", "ChangeUI(true)", "NextLevel"}));
}

}  // namespace

namespace {

// The map game's next: the map is already back behind the panel, so the
// press commits the coins, lets the level-complete show play and steps the
// ring on; it never asks for a load, with or without the transition.
TEST_F(WinPanelTest, TheMapPassOnlyCommitsTheCoinsAndClosesThePanel) {
    struct Case {
        bool useTransition;
        bool levelCompleteShown;
        Names atOnce;
        float closedAt;
    };
    const Case cases[] = {
        {false, false, {"UpdateCoinText", "ChangeUI(true)"}, 0.f},
        {true, false, {"UpdateCoinText", "ChangeUI(true)"}, 0.f},
        {true, true, {"UpdateCoinText"}, 1.3f},
    };
    HubRecorder hub;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "transition " << c.useTransition << " show " << c.levelCompleteShown);
        hub.entries.clear();
        int shows = 0;
        uint64_t showId = 0;
        if (c.levelCompleteShown) showId = LevelCompleteShow::OnLevelCompleteAnimation.Add([&] { ++shows; });
        SceneObject* root = RingRoot(c.useTransition);
        panel = Inactive("WinPanel", &root->transform());
        panel->AddComponent<WinPanelControl>();
        auto* pass = panel->AddComponent<WinPanelMapPass>();
        next = AddButton("Next", &panel->transform(), false);
        pass->nextButton = next;
        panel->SetActive(true);
        ASSERT_TRUE(next->sceneObject()->activeSelf());
        const float pressedAt = Time::time();

        Click(next);
        EXPECT_EQ(hub.names(), c.atOnce);
        EXPECT_EQ(shows, c.levelCompleteShown ? 1 : 0);
        Click(next);  // locked: nothing more
        // Long enough to cover the 3.8 s the manual pass may need, so a late load or transition
        // would be caught.
        Run(4.f);
        EXPECT_EQ(hub.names(), (Names{"UpdateCoinText", "ChangeUI(true)"})) << "no load, no transition";
        EXPECT_NEAR(hub.TimeOf("ChangeUI(true)") - pressedAt, c.closedAt, 0.02f);
        if (showId) LevelCompleteShow::OnLevelCompleteAnimation.Remove(showId);
        root->SetActive(false);
    }
}

}  // namespace
