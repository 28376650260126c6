/*
 * Shows a fail panel under a menu-ring root and follows what its restart button asks for. One pass
 * sends its request through the hub, at once or behind a transition depending on the root's flag;
 * the other closes the panel and asks the map for the level again, whatever the flag says. In
 * both, a press locks the button, so a second press adds nothing. A HubRecorder notes the signals
 * in order and with their game time.
 */
#include <gtest/gtest.h>

#include "extras_test_fixture.h"
#include "game/core/game_prefs.h"
#include "game/extras/fail_normal_pass.h"
#include "game/extras/fail_replay_pass.h"
#include "game/extras/fail_panel_controller.h"
#include "game/unplaced/spesific_unlocker.h"

namespace {

using Names = std::vector<std::string>;

class FailPanelTest : public ExtrasTest {
protected:
    // Builds the panel inactive and switches it on last, so its extensions find the button and the
    // root's flag when they run. The button starts hidden and it is the pass that shows it.
    void ShowFailPanel(bool useTransition) {
        SceneObject* root = RingRoot(useTransition);
        panel = Inactive("FailPanel", &root->transform());
        panel->AddComponent<FailPanelController>();
        auto* pass = panel->AddComponent<FailNormalPass>();
        restart = AddButton("Restart", &panel->transform(), false);
        pass->restartButton = restart;
        // A second extension, which a fail panel never runs.
        unlockable = SceneObject::Create("Gift", &root->transform());
        // Added after the pass, which makes it the second extension; the order of the AddComponent
        // calls decides which one runs.
        auto* unlocker = panel->AddComponent<SpesificUnlocker>();
        unlocker->unlockableObject = unlockable;
        unlocker->unlockPerLevel = 2;
        panel->SetActive(true);
    }

    SceneObject* panel = nullptr;
    SceneObject* unlockable = nullptr;
    Button* restart = nullptr;
};

TEST_F(FailPanelTest, RunsOnlyItsFirstExtension) {
    DF::Core::GamePrefs::SetLevelNo(0);  // level 1: the unlocker would hide the gift
    ShowFailPanel(false);
    EXPECT_TRUE(restart->sceneObject()->activeSelf());
    EXPECT_TRUE(unlockable->activeSelf());
    EXPECT_FALSE(log.Contains(LogLevel::Error, "LOCKED"));
}

TEST_F(FailPanelTest, RestartTimelineWithAndWithoutTransition) {
    struct Case {
        bool useTransition;
        Names atOnce;
        Names afterwards;
        float lastAt;
    };
    const Case cases[] = {
        // Without the transition the plain next-level request replays the failed level.
        {false, {"NextLevel"}, {"NextLevel"}, 0.f},
        {true, {"ShowTransition(true)"}, {"ShowTransition(true)", "RestartLevel"}, 3.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "transition " << c.useTransition);
        ShowFailPanel(c.useTransition);
        HubRecorder hub;
        float pressedAt = Time::time();
        Click(restart);
        EXPECT_EQ(hub.names(), c.atOnce);
        EXPECT_FALSE(restart->interactable());
        Click(restart);  // locked
        // 2.9 s and then 0.3 s more bracket the 3 s of the transition: nothing new may come before
        // it, and the restart must be there by 3.2 s.
        Run(2.9f);
        EXPECT_EQ(hub.names(), c.atOnce);
        Run(0.3f);
        EXPECT_EQ(hub.names(), c.afterwards);
        // The tolerance is a little over one frame of 1/60 s, as the request can only fall on a
        // step.
        EXPECT_NEAR(hub.entries.back().time - pressedAt, c.lastAt, 0.02f);
        // The recorder's handlers hold a pointer to hub, which goes out of scope here; left in
        // place, they would be called on a dead object in the next round.
        EventRegistry::ClearAll();
    }
}

TEST_F(FailPanelTest, ShowingAgainKeepsOneHandler) {
    ShowFailPanel(false);
    Click(restart);
    panel->SetActive(false);
    panel->SetActive(true);
    // The pass hooks the button each time the panel shows. A second handler would send the request
    // twice for one press. Showing again also has to undo the lock left by the click.
    EXPECT_EQ(restart->onClick.Count(), 1u);
    EXPECT_TRUE(restart->IsInteractable());
}

}  // namespace

namespace {

// The map game's restart: the panel closes and the lost level is asked for
// again from the map at once; the loop is never asked to load anything.
TEST_F(FailPanelTest, TheReplayPassClosesThePanelAndAsksTheMapForTheLevelAgain) {
    HubRecorder hub;
    FailReplayPass::OnReplayLevel.Add([&hub] { hub.Note("ReplayLevel"); });
    for (bool useTransition : {false, true}) {
        SCOPED_TRACE(testing::Message() << "transition " << useTransition);
        // This recorder outlives the rounds, unlike the one in the timeline test, so its entries
        // are emptied for each.
        hub.entries.clear();
        SceneObject* root = RingRoot(useTransition);
        panel = Inactive("FailPanel", &root->transform());
        panel->AddComponent<FailPanelController>();
        auto* pass = panel->AddComponent<FailReplayPass>();
        restart = AddButton("Restart", &panel->transform(), false);
        pass->restartButton = restart;
        panel->SetActive(true);
        ASSERT_TRUE(restart->sceneObject()->activeSelf());
        Click(restart);
        EXPECT_EQ(hub.names(), (Names{"UpdateCoinText", "ChangeUI(true)", "ReplayLevel"}));
        EXPECT_FALSE(restart->interactable());
        Click(restart);  // locked
        // Longer than the 3 s after which the other pass sends its restart, so a late request
        // would be caught.
        Run(4.f);
        EXPECT_EQ(hub.names(), (Names{"UpdateCoinText", "ChangeUI(true)", "ReplayLevel"}));
        EXPECT_TRUE(log.Contains(LogLevel::Info, "LEVEL : 1 Restart")) << "the restart is reported";
        // The root is not destroyed, so it is switched off to keep its panel from standing open
        // beside the next one.
        root->SetActive(false);
    }
}

}  // namespace
