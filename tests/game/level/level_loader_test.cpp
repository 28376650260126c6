/*
 * Checks a map zone through its whole cycle: a player standing in it fills a ring, the zone
 * announces its level template, the popup's start creates an instance, and winning that instance
 * blocks the zone for 60 seconds. Loader, popup and map talk through static events, so a raise
 * reaches each zone in the scene and the zone itself decides whether it is concerned. The fixture
 * collects what was announced in entered and what was created in loaded. PlayAndReturn skips ring
 * and popup to reach the state after a level directly.
 */
#include "game/level/level_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/prefs.h"
#include "game/map/level_popup_controller.h"
#include "game/map/map_test_scene.h"
#include "platform/scene/find.h"

namespace {

class LevelLoaderTest : public MapTestScene {
protected:
    void SetUp() override {
        MapTestScene::SetUp();
        LevelLoader::OnEnteredZone.Add([this](const LevelLoader::DTO& dto) { entered.push_back(dto.levelSettings.get()); });
        LevelLoader::OnLoadedLevel.Add([this](const LevelLoader::DTO& dto) { loaded.push_back(dto); });
    }

    // Plays the zone's level to its end and comes back to the map.
    void PlayAndReturn(std::vector<LevelLoader*> zones, bool win) {
        // All levels are loaded before one is scored, and the map opens once for the whole list,
        // so the blocks of several zones start from the same raise. The two-zone countdown test
        // depends on that.
        for (auto* zone : zones) zone->LoadFirstLevel();
        for (auto* zone : zones) ScoreLoadedLevel(zone, win);
        MapController::OnOpeningMap.Raise();
    }

    static LevelPanelController* Panel(LevelLoader* zone) { return zone->_levelPanelController.get(); }
    static std::string BlockText(LevelLoader* zone) { return Panel(zone)->_blockTimeText->text; }

    std::vector<LevelSettings*> entered;
    std::vector<LevelLoader::DTO> loaded;
};

TEST_F(LevelLoaderTest, StandingInAnOpenZoneFillsItsRingOver1_3SecondsThenAnnouncesTheZone) {
    LevelSettings* level = MakeLevel("Kitchen");
    LevelLoader* zone = MakeZone("Zone", level);
    MakePlayer();
    Run(0.1f);
    const Vec3 resting = Panel(zone)->transform().localScale();
    WalkTo(Vec3(0.f), 0.f);
    // Half of 1.3 s: the arc runs down from 360 to 0 degrees, so an even fill would stand at 180
    // here. The bounds of 100 and 260 leave room around that.
    Run(0.65f);
    EXPECT_GT(Arc(Panel(zone)), 100.f);
    EXPECT_LT(Arc(Panel(zone)), 260.f) << "about half the ring after half the time";
    EXPECT_NEAR(Panel(zone)->transform().localScale().x, resting.x * 1.1f, 1e-4f);
    EXPECT_TRUE(entered.empty());
    // Together 1.35 s, just past the end of the ring.
    Run(0.7f);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0], level) << "the zone announces its template, not an instance";
    EXPECT_NEAR(Arc(Panel(zone)), 0.f, 1e-3f);
    EXPECT_TRUE(loaded.empty()) << "the level is only created from the popup's start";
}

TEST_F(LevelLoaderTest, LeavingBeforeTheRingIsFullAnnouncesNothingAndRestoresThePanel) {
    LevelLoader* zone = MakeZone("Zone", MakeLevel("Kitchen"));
    MakePlayer();
    Run(0.1f);
    const Vec3 resting = Panel(zone)->transform().localScale();
    WalkTo(Vec3(0.f), 0.f);
    Run(0.1f);
    WalkTo(Vec3(10.f, 0.f, 10.f), 0.f);
    Run(0.05f);
    EXPECT_FLOAT_EQ(Arc(Panel(zone)), 360.f) << "the ring is full again at once";
    // Longer than a full ring, so a fill that had merely been hidden and not stopped would
    // announce the zone by now.
    Run(2.f);
    EXPECT_TRUE(entered.empty());
    EXPECT_NEAR(Panel(zone)->transform().localScale().x, resting.x, 1e-5f);
    EXPECT_FALSE(Panel(zone)->IsFilling());
}

TEST_F(LevelLoaderTest, StartCoversTheScreenAndCreatesOnlyThatZonesLevel) {
    MakeTransitions(0.5f);
    LevelSettings* kitchen = MakeLevel("Kitchen");
    LevelSettings* bath = MakeLevel("Bath");
    LevelLoader* a = MakeZone("ZoneA", kitchen, nullptr, {-5.f, 0.f, 0.f});
    LevelLoader* b = MakeZone("ZoneB", bath, nullptr, {5.f, 0.f, 0.f});
    Run(0.1f);
    // Both zones hear this event; the template passed with it picks out ZoneB.
    LevelPopupController::OnClickStartButton.Raise(bath);
    Run(0.4f);
    EXPECT_TRUE(loaded.empty()) << "the level comes once the screen is covered";
    // The cover takes 0.5 s: checked at 0.4 s and again at 0.6 s.
    Run(0.2f);
    ASSERT_EQ(loaded.size(), 1u);
    LevelSettings* instance = loaded[0].levelSettings.get();
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, bath);
    EXPECT_EQ(instance->sceneObject()->name(), "Bath");
    EXPECT_EQ(loaded[0].levelPanelTransform.get(), &Panel(b)->transform());
    EXPECT_TRUE(b->IsLoadedLevel());
    EXPECT_FALSE(a->IsLoadedLevel());
    EXPECT_EQ(FindObjectsOfType<LevelSettings>().size(), 1u) << "one level in the scene";
}

TEST_F(LevelLoaderTest, AWinBlocksTheZoneFor60SecondsCountingDownFrom0059) {
    LevelLoader* zone = MakeZone("Zone", MakeLevel("Kitchen"));
    MakePlayer();
    Run(0.1f);
    PlayAndReturn({zone}, true);
    EXPECT_FALSE(zone->IsOpenZone());
    EXPECT_TRUE(Panel(zone)->IsBlock());
    EXPECT_TRUE(Panel(zone)->_block->activeSelf());
    EXPECT_FALSE(zone->IsLoadedLevel());
    EXPECT_EQ(SettingsStore::Instance().GetInt("PlayedLevel_0_Zone"), 1) << "the win is remembered per map and zone";
    // One frame of 1/60 s leaves about 59.98 s, and the label drops the fraction, hence 00:59 and
    // not 01:00.
    engine.RunFrames(1, kDt);
    EXPECT_EQ(BlockText(zone), "00:59");

    WalkTo(Vec3(0.f), 2.f);
    EXPECT_FALSE(Panel(zone)->IsFilling()) << "a blocked zone does not run its ring";
    EXPECT_TRUE(entered.empty());

    // Starts at 1 for the frame run above. A 60 s block is 3600 frames, so the limit of 4000 ends
    // the loop if the zone never opens, without cutting a correct run short.
    int frames = 1;
    while (!zone->IsOpenZone() && frames < 4000) {
        const float before = zone->BlockingTimer();
        engine.RunFrames(1, kDt);
        ++frames;
        if (zone->IsOpenZone()) {
            EXPECT_GT(before, 0.f) << "it opens on the first frame at 0 or less, not later";
            EXPECT_LE(zone->BlockingTimer(), 0.f);
        }
    }
    frames += 120;  // the frames spent walking in
    EXPECT_TRUE(zone->IsOpenZone());
    // 1 + 120 + the loop's 3479 frames make 3600, that is 60 s; two frames of slack absorb
    // rounding in the summed time steps.
    EXPECT_NEAR(frames * kDt, 60.f, 2 * kDt);
    EXPECT_FALSE(Panel(zone)->IsBlock());
    EXPECT_FALSE(Panel(zone)->_block->activeSelf());
    EXPECT_EQ(BlockText(zone), "00:00");
    EXPECT_EQ(timers->Count(), 0u);
}

// No enter comes for a player who was already standing in a zone when its
// block ran out: opening with the player in it counts as entering it then.
TEST_F(LevelLoaderTest, AZoneThatOpensWithThePlayerInItRunsItsRingAsIfEntered) {
    struct Case {
        const char* what;
        bool leavesFirst;
        size_t announced;
    };
    for (const Case c : {Case{"standing in it", false, 1u}, Case{"walked out before", true, 0u}}) {
        SCOPED_TRACE(c.what);
        entered.clear();
        // Zone and level names carry the case text, so the second row does not share the first
        // one's PlayedLevel key.
        LevelLoader* zone = MakeZone(std::string("Zone ") + c.what, MakeLevel(std::string("Kitchen ") + c.what));
        MakePlayer();
        Run(0.1f);
        PlayAndReturn({zone}, true);
        WalkTo(zone->transform().position(), 1.f);
        if (c.leavesFirst) WalkTo(Vec3(30.f, 0.f, 30.f), 1.f);
        // About 2 s of walking at most have passed out of 60, so the block is still running
        // whichever way the case goes.
        EXPECT_FALSE(zone->IsOpenZone());
        for (int frame = 0; !zone->IsOpenZone() && frame < 4000; ++frame) engine.RunFrames(1, kDt);
        ASSERT_TRUE(zone->IsOpenZone());
        EXPECT_EQ(Panel(zone)->IsFilling(), !c.leavesFirst);
        // The ring starts when the block ends, not when the player walked in, so its 1.3 s are
        // counted from here.
        Run(1.4f);
        EXPECT_EQ(entered.size(), c.announced);
        player->SetActive(false);
        zone->sceneObject()->SetActive(false);
    }
}

TEST_F(LevelLoaderTest, AFailLeavesTheZoneOpenToEnterAgainAtOnce) {
    LevelLoader* zone = MakeZone("Zone", MakeLevel("Kitchen"));
    MakePlayer();
    Run(0.1f);
    PlayAndReturn({zone}, false);
    EXPECT_TRUE(zone->IsOpenZone());
    EXPECT_FALSE(Panel(zone)->IsBlock());
    EXPECT_EQ(timers->Count(), 0u);
    EXPECT_FALSE(SettingsStore::Instance().HasKey("PlayedLevel_0_Zone"));
    WalkTo(Vec3(0.f), 1.5f);
    EXPECT_EQ(entered.size(), 1u);
}

TEST_F(LevelLoaderTest, ReturningFromAnotherZonesLevelLeavesThisZoneAlone) {
    LevelLoader* a = MakeZone("ZoneA", MakeLevel("Kitchen"), nullptr, {-5.f, 0.f, 0.f});
    LevelLoader* b = MakeZone("ZoneB", MakeLevel("Bath"), nullptr, {5.f, 0.f, 0.f});
    Run(0.1f);
    // ZoneA receives the map-opening event too, but it has no loaded level to judge and so stays
    // open.
    PlayAndReturn({b}, true);
    EXPECT_TRUE(a->IsOpenZone());
    EXPECT_FALSE(b->IsOpenZone());
}

TEST_F(LevelLoaderTest, TwoBlockedZonesCountDownTogetherAndOpenOnTheSameFrame) {
    LevelLoader* a = MakeZone("ZoneA", MakeLevel("Kitchen"), nullptr, {-5.f, 0.f, 0.f});
    LevelLoader* b = MakeZone("ZoneB", MakeLevel("Bath"), nullptr, {5.f, 0.f, 0.f});
    Run(0.1f);
    PlayAndReturn({a, b}, true);
    ASSERT_FALSE(a->IsOpenZone());
    ASSERT_FALSE(b->IsOpenZone());
    Run(30.f);
    // Both counters start at the same raise and lose the same steps, so they still match after 30
    // s.
    EXPECT_FLOAT_EQ(a->BlockingTimer(), b->BlockingTimer());
    while (!a->IsOpenZone()) engine.RunFrames(1, kDt);
    EXPECT_TRUE(b->IsOpenZone()) << "the zone after the one that opened still counted that frame";
}

TEST_F(LevelLoaderTest, AZoneGoneWhileBlockedLeavesNoTimerBehind) {
    LevelLoader* zone = MakeZone("Zone", MakeLevel("Kitchen"));
    Run(0.1f);
    PlayAndReturn({zone}, true);
    ASSERT_EQ(timers->Count(), 1u);
    Destroy(zone->sceneObject());
    // The timer has to disappear together with its zone, not when its 60 s are over.
    Run(0.1f);
    EXPECT_EQ(timers->Count(), 0u);
}

TEST_F(LevelLoaderTest, WithoutLevelTimersAWinLogsAnErrorAndLeavesTheZoneOpen) {
    Destroy(timers->sceneObject());
    Run(0.1f);
    LevelLoader* zone = MakeZone("Zone", MakeLevel("Kitchen"));
    Run(0.1f);
    PlayAndReturn({zone}, true);
    EXPECT_TRUE(zone->IsOpenZone());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "found no LevelTimers"));
}

TEST_F(LevelLoaderTest, TheFirstHouseStartsByItselfOnlyWhileTheLevelTutorialRuns) {
    struct Case {
        int levelTutorial;
        const char* tag;
        bool starts;
    };
    // The second and third rows each change one of the two conditions, showing that neither is
    // enough alone.
    for (auto c : {Case{1, "First House", true}, Case{0, "First House", false}, Case{1, "Untagged", false}}) {
        SCOPED_TRACE(testing::Message() << c.levelTutorial << " " << c.tag);
        Engine local;
        loaded.clear();
        Prefs::SetLevelTutorial(c.levelTutorial);
        LevelSettings* level = MakeLevel("Kitchen");
        auto* zone = SceneObject::Create("Zone");
        // Kept inactive until tag, level and panel are in place, because the zone decides about
        // starting by itself once it is active; two frames later the result is there.
        zone->SetActive(false);
        zone->SetTag(c.tag);
        zone->AddComponent<LevelLoader>()->_level.Reset(level);
        SceneObject::Create("Panel", &zone->transform())->AddComponent<LevelPanelController>();
        zone->SetActive(true);
        local.RunFrames(2, kDt);
        EXPECT_EQ(loaded.size(), c.starts ? 1u : 0u);
        if (c.starts) { EXPECT_NE(loaded[0].levelSettings.get(), level); }
    }
}

}  // namespace
