/*
 * Exercises the next-map panel from its count of won zones to the entry that leads to the next
 * map. Wins go into the settings store, and the panel turns them into its text, its enterable
 * state and a timed camera show. The fixture listens to the panel's two static events, and the
 * tests compare what it recorded with the panel's scale, ring and cameras. A last test covers the
 * countdown text of the level panels.
 */
#include "game/map/map_panel_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map_fixture.h"
#include "platform/haptics/haptics.h"
#include "platform/loop/time.h"

namespace {

class MapPanelTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        MapPanelController::OnEnteredZone.Add([this] { ++enteredNextMap; });
        MapPanelController::OnShowedAnimation.Add([this](bool on) { shows.push_back({on, Time::time()}); });
    }
    // Counts over the whole list of played haptics, so a test that cares about one moment has to
    // clear that list first.
    int MediumImpacts() const {
        int n = 0;
        for (auto p : Haptics::Played()) n += p == HapticPreset::MediumImpact;
        return n;
    }
    // Looks the panel up on every call, because the current map, and its panel with it, changes
    // during a test.
    std::string Count() const { return NextPanel()->_completedLevelText->text; }

    int enteredNextMap = 0;
    // One entry for each start (true) and end (false) of a show, with the time it was raised, so
    // tests can check both order and duration.
    std::vector<std::pair<bool, float>> shows;
};

TEST_F(MapPanelTest, CountsTheZonesWonOnThisMapAndOpensOnceAllAre) {
    MakeController({MakeMap("A", 5)});
    MarkWon(0, "Zone1");
    MarkWon(0, "Zone4");
    MarkWon(0, "Zone5");
    MarkWon(1, "Zone2");  // another map's win does not count here
    Run(0.1f);
    EXPECT_EQ(Count(), "3/5");
    EXPECT_FALSE(NextPanel()->_isEnterable);
    EXPECT_TRUE(shows.empty());

    MarkWon(0, "Zone2");
    MarkWon(0, "Zone3");
    // The two new wins are only in the store so far. Raising the event makes the panel count
    // again, and the show starts inside that call, since no frame runs before the checks.
    MapController::OnOpenedMap.Raise();
    EXPECT_EQ(Count(), "5/5");
    EXPECT_TRUE(NextPanel()->_isEnterable);
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_TRUE(shows[0].first);
}

TEST_F(MapPanelTest, WhenTheMapsComeRoundAgainTheHouseIsWonAfresh) {
    MakeTransitions(0.5f);
    MakeController({MakeMap("A", 2), MakeMap("B", 1)});
    for (const char* zone : {"Zone1", "Zone2"}) MarkWon(0, zone);
    MarkWon(1, "Zone1");
    Run(0.1f);
    EXPECT_EQ(Count(), "2/2");
    // Two entries take the stored map number from 0 to 2. With two templates, 2 shows A again, but
    // wins are keyed by the stored number, so those under PlayedLevel_0_ no longer count and the
    // text reads 0/2.
    for (int i = 0; i < 2; ++i) {
        MapPanelController::OnEnteredZone.Raise();
        Run(1.2f);
    }
    ASSERT_EQ(controller->CurrentMap()->name(), "A");
    EXPECT_EQ(SettingsStore::Instance().GetInt("SavedMap"), 2);
    EXPECT_EQ(Count(), "0/2");
    EXPECT_FALSE(NextPanel()->_isEnterable);
}

TEST_F(MapPanelTest, AMapWithNoZonesShows0Of0AndPlaysTheNextMapShowOnTheFirstFrame) {
    MakeCameras();
    // With no zones there is nothing left to win, so 0 of 0 already counts as complete and the
    // show needs no stored wins.
    MakeController({MakeMap("Empty", 0)});
    cameras->SwitchToCamera(CameraType::CharacterCamera);
    engine.RunFrames(1, kDt);
    EXPECT_EQ(Count(), "0/0");
    EXPECT_TRUE(NextPanel()->_isEnterable);
    ASSERT_EQ(shows.size(), 1u);
    const float start = shows[0].second;
    auto* text = &NextPanel()->_completedLevelText->transform();
    SceneObject* target = NextPanel()->_target.get();

    // The show's timeline: ease over to the next-level camera, shrink the
    // count after 2.5 s, back to the character at 4 s, cut blends at 6 s.
    EXPECT_EQ(brain->defaultBlend.style, CameraBlendStyle::EaseInOut);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 2.f);
    EXPECT_EQ(nextLevelCamera->Priority, 10);
    EXPECT_EQ(characterCamera->Priority, 0);
    // Subtracting the time already spent since the show began lands at 2.4 s on its own clock,
    // just before the count starts to shrink. The next run reaches 3.4 s, partway through the
    // shrinking.
    Run(2.4f - (Time::time() - start));
    EXPECT_FLOAT_EQ(text->localScale().x, 1.f);
    Run(1.f);
    EXPECT_LT(text->localScale().x, 1.f);
    EXPECT_GT(text->localScale().x, 0.f);
    EXPECT_EQ(nextLevelCamera->Priority, 10);
    Run(0.7f);  // 4.1 s
    EXPECT_FLOAT_EQ(text->localScale().x, 0.f);
    EXPECT_EQ(characterCamera->Priority, 10);
    EXPECT_EQ(nextLevelCamera->Priority, 0);
    EXPECT_EQ(brain->defaultBlend.style, CameraBlendStyle::EaseInOut);
    EXPECT_FALSE(target->activeSelf());
    Run(1.8f);  // 5.9 s
    EXPECT_FALSE(target->activeSelf());
    ASSERT_EQ(shows.size(), 1u);
    Run(0.2f);
    EXPECT_TRUE(target->activeSelf());
    EXPECT_EQ(brain->defaultBlend.style, CameraBlendStyle::Cut);
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_FALSE(shows[1].first);
    // The end is noticed on a frame, not at the exact moment, hence the tolerance of two frames.
    EXPECT_NEAR(shows[1].second - start, 6.f, 2 * kDt);
}

// Every return to a map whose levels are all played shows the way on
// again; a return while a show still runs does not start a second one.
TEST_F(MapPanelTest, EveryReturnToAFinishedMapPlaysTheNextMapShowAgain) {
    MakeCameras();
    MarkWon(0, "Zone1");
    MakeController({MakeMap("A", 1)});
    engine.RunFrames(1, kDt);
    ASSERT_EQ(shows.size(), 1u) << "the first frame of a finished map";
    MapController::OnOpenedMap.Raise();
    Run(0.1f);
    EXPECT_EQ(shows.size(), 1u) << "the show under way is not started over";
    // Together with the 0.1 s before it this outlasts the 6 s show, so the second entry must be
    // its end and not another start.
    Run(6.2f);
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_FALSE(shows[1].first) << "the first show ended";
    MapController::OnOpenedMap.Raise();
    ASSERT_EQ(shows.size(), 3u) << "back on the map: the show again";
    EXPECT_TRUE(shows[2].first);
    EXPECT_EQ(nextLevelCamera->Priority, 10);
}

TEST_F(MapPanelTest, StandingOnAnEnterablePanelLeadsToTheNextMap) {
    MakePlayer();
    MakeController({MakeMap("Empty", 0)});
    Run(0.1f);
    WalkTo({0.f, 0.f, 10.f}, 1.2f);
    EXPECT_EQ(enteredNextMap, 0);
    // Clearing here leaves out anything played on the way, so the one impact counted belongs to
    // the 0.2 s in which the entry is raised.
    Haptics::ClearPlayed();
    Run(0.2f);
    EXPECT_EQ(enteredNextMap, 1);
    EXPECT_EQ(MediumImpacts(), 1);
    Run(2.f);
    EXPECT_EQ(enteredNextMap, 1) << "once per stay";
}

TEST_F(MapPanelTest, LeavingSoonAfterEnteringRestoresThePanelAndRaisesNothing) {
    MakePlayer();
    MakeController({MakeMap("Empty", 0)});
    Run(0.1f);
    const Vec3 resting = NextPanel()->transform().localScale();
    WalkTo({0.f, 0.f, 10.f}, 0.1f);
    EXPECT_GT(NextPanel()->transform().localScale().x, resting.x);
    EXPECT_LT(Arc(NextPanel()), 360.f);
    WalkTo({10.f, 0.f, 10.f}, 0.05f);
    // The ring is full again almost at once, while the scale is given a further 0.4 s to ease
    // back.
    EXPECT_FLOAT_EQ(Arc(NextPanel()), 360.f);
    Run(0.4f);
    EXPECT_NEAR(NextPanel()->transform().localScale().x, resting.x, 1e-5f);
    // Longer than the stay that an entry needs, so an entry left pending after the player walked
    // off would show up here.
    Run(2.f);
    EXPECT_EQ(enteredNextMap, 0);
}

TEST_F(MapPanelTest, SteppingInAndOutQuicklyNeverGrowsThePanelPastItsRingSize) {
    MakePlayer();
    MakeController({MakeMap("Empty", 0)});
    Run(0.1f);
    const float resting = NextPanel()->transform().localScale().x;
    // Each step interrupts the scaling partway. If growth were taken from the current scale
    // instead of the resting one it could build up: 1.1 applied six times is about 1.77. The
    // checks after the loop expect exactly 1.1 times, then the resting size.
    for (int i = 0; i < 6; ++i) {
        WalkTo({0.f, 0.f, 10.f}, 0.1f);
        WalkTo({10.f, 0.f, 10.f}, 0.1f);
    }
    WalkTo({0.f, 0.f, 10.f}, 0.5f);
    EXPECT_NEAR(NextPanel()->transform().localScale().x, resting * 1.1f, 1e-5f);
    WalkTo({10.f, 0.f, 10.f}, 0.5f);
    EXPECT_NEAR(NextPanel()->transform().localScale().x, resting, 1e-5f);
}

TEST_F(MapPanelTest, APanelThatIsNotEnterableIgnoresThePlayer) {
    MakePlayer();
    MakeController({MakeMap("A", 2)});
    Run(0.1f);
    const Vec3 resting = NextPanel()->transform().localScale();
    // An enterable panel is entered within 1.4 s in the test above, so 2 s here is long enough to
    // show that this one is not.
    WalkTo({0.f, 0.f, 10.f}, 2.f);
    EXPECT_EQ(enteredNextMap, 0);
    EXPECT_EQ(NextPanel()->transform().localScale(), resting);
    EXPECT_FLOAT_EQ(Arc(NextPanel()), 360.f);
}

TEST(LevelPanelCountdown, ShowsWholeMinutesAndSecondsOfTheRemainingTime) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Seconds are cut, not rounded, so 59.9 gives 00:59, yet 59.9996 is close enough to a whole
    // second to give 01:00. Times below zero show 00:00, and 125 splits into 2 minutes and 5
    // seconds.
    for (auto c : {Case{60.f, "01:00"}, Case{59.9f, "00:59"}, Case{1.9f, "00:01"}, Case{0.4f, "00:00"},
                   Case{0.f, "00:00"}, Case{-0.01f, "00:00"}, Case{125.f, "02:05"}, Case{59.9996f, "01:00"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(LevelPanelController::FormatBlockingTime(c.seconds), c.text);
    }
}

}  // namespace
