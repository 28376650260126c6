/*
 * Checks the small pieces the game loop rests on: stored counters, score adding, log colours,
 * analytics events and components that register themselves. The counters go straight to the
 * settings store, and the analytics sender takes its level from there, so a test sets the number
 * first and then calls the sender. What comes out is read back from the fixture's log and its
 * recorded SDK calls.
 */
#include <gtest/gtest.h>

#include "game/core/danfel_analytic_sender.h"
#include "game/core/danfel_logger.h"
#include "game/core/loop_test_fixture.h"
#include "game/core/morvane_init.h"
#include "game/core/remote.h"
#include "game/core/scoreboard.h"

using DF::Core::GamePrefs;
using DF::Handlers::DanfelAnalyticSender;
using DF::Helpers::DanfelLogger;

namespace {

class PrefsTest : public LoopTest {};

TEST_F(PrefsTest, EachCounterHasItsOwnKeyAndStartsAtZero) {
    struct Case {
        const char* key;
        int (*get)();
        void (*set)(int);
    };
    const Case cases[] = {
        {"LevelNo-DF", &GamePrefs::LevelNo, &GamePrefs::SetLevelNo},
        {"Coin-DF", &GamePrefs::GameCoin, &GamePrefs::SetGameCoin},
        {"CollectedCoin-DF", &GamePrefs::CollectedCoin, &GamePrefs::SetCollectedCoin},
        {"SoundStatus-DF", &GamePrefs::SoundStatus, &GamePrefs::SetSoundStatus},
        {"HapticStatus-DF", &GamePrefs::HapticStatus, &GamePrefs::SetHapticStatus},
        {"GameScore-DF", &GamePrefs::GameScore, &GamePrefs::SetGameScore},
        {"ScoreboardIndex-DF", &GamePrefs::ScoreboardIndex, &GamePrefs::SetScoreboardIndex},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Must run before the first write: a key that was never stored reads as 0.
        EXPECT_EQ(c.get(), 0);
        c.set(-7);  // stored unchecked
        EXPECT_EQ(SettingsStore::Instance().GetInt(c.key), -7);
        SettingsStore::Instance().SetInt(c.key, 42);
        EXPECT_EQ(c.get(), 42) << "nothing is cached";
    }
    // Seven entries after seven setters: two counters sharing a key would leave fewer, a setter
    // with a side key more.
    EXPECT_EQ(SettingsStore::Instance().All().size(), std::size(cases));
}

TEST_F(PrefsTest, ScoreboardAddsToTheStoredScore) {
    GamePrefs::SetGameScore(250);
    // Despite its name, SetScore adds its argument: 250 - 100 = 150, then 150 + 500 = 650.
    DanfelHub::Scoreboard::SetScore(-100);
    EXPECT_EQ(GamePrefs::GameScore(), 150);
    DanfelHub::Scoreboard::SetScore(500);
    EXPECT_EQ(GamePrefs::GameScore(), 650);
}

TEST_F(PrefsTest, ColourHexRoundsHalvesToEven) {
    struct Case {
        Color color;
        const char* hex;
    };
    // Channels are clamped to 0..1 and scaled by 255: 0.5 gives 127.5, which goes to the even 128
    // (80), 2 becomes FF and -1 becomes 00. 0.25 gives 63.75 and so 64 (40).
    for (auto c : {Case{{0, 1, 0, 1}, "00FF00FF"}, Case{{1, 235.f / 255.f, 4.f / 255.f, 1}, "FFEB04FF"},
                   Case{{0.5f, 0.f, 2.f, -1.f}, "8000FF00"}, Case{{0.25f, 0.75f, 1, 1}, "40BFFFFF"},
                   // 5/510 and 9/510 scale to exactly 2.5 and 4.5 in float: halves go down to the even byte.
                   Case{{5.f / 510.f, 9.f / 510.f, 0, 1}, "020400FF"}}) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(DanfelLogger::ToHex(c.color), c.hex);
    }
}

TEST_F(PrefsTest, LoggerWritesColouredLinesUnlessSwitchedOff) {
    // With no settings object added yet, the logger still writes.
    DanfelLogger::Log("before settings", Color(1, 0, 0, 1));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "<color=#FF0000FF> ? before settings</color>"));
    auto* settings = AddSettings();
    settings->showLogs = false;
    log.Clear();
    DanfelLogger::Log("hidden", Color(1, 0, 0, 1));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PrefsTest, AnalyticsEventsCarryTheOneBasedLevel) {
    AddSettings();
    // The stored level counts from 0 and the events from 1, so 0 is sent as 1 and 9 as 10. The
    // start event also carries the number as a separate first argument, the fail event does not.
    GamePrefs::SetLevelNo(0);
    DanfelAnalyticSender::SendStartEvent();
    DanfelAnalyticSender::SendRestartEvent();
    DanfelAnalyticSender::SendSkipEvent();
    GamePrefs::SetLevelNo(9);
    DanfelAnalyticSender::SendFailEvent();
    ASSERT_EQ(sdk->calls().size(), 2u) << "restarts and skips are only logged";
    EXPECT_EQ(sdk->calls()[0].op, "MissionStarted");
    EXPECT_EQ(sdk->calls()[0].args, nlohmann::json::parse(R"([1, {"1":"Started"}])"));
    EXPECT_EQ(sdk->calls()[1].args, nlohmann::json::parse(R"([{"10":"Fail"}])"));
    for (const char* line : {"<color=#FFEB04FF> ? LEVEL : 1 Started </color>",
                             "<color=#FF00FFFF> ? LEVEL : 1 Restart </color>",
                             "<color=#00FFFFFF> ? LEVEL : 1 Skipped </color>",
                             "<color=#FF0000FF> ? LEVEL : 10 Fail </color>"})
        EXPECT_TRUE(log.Contains(LogLevel::Info, line)) << line;
}

TEST_F(PrefsTest, MorvaneInitSetsTheSdkUp) {
    EXPECT_FALSE(PublisherSdk::Instance().isSetUp());
    // Adding the component is enough to run its set-up; no frame has to pass.
    SceneObject::Create("Init")->AddComponent<DF::Core::MorvaneInit>();
    EXPECT_TRUE(PublisherSdk::Instance().isSetUp());
    EXPECT_EQ(SdkOps(), (std::vector<std::string>{"Setup"}));
}

TEST_F(PrefsTest, SettingsAndRemoteRegisterThemselves) {
    auto* first = AddSettings();
    EXPECT_EQ(DF::Core::GameSettings::Instance.get(), first);
    auto* second = AddSettings();
    EXPECT_EQ(DF::Core::GameSettings::Instance.get(), second) << "the last one created wins";

    SceneObject* o = Inactive("Remote");
    auto* remote = o->AddComponent<DF::Core::Remote>();
    // Set while the object is inactive, so the value is in place before activation wakes the
    // component.
    remote->levelArray = "1,2";
    o->SetActive(true);
    EXPECT_EQ(DF::Core::Remote::Instance.get(), remote);
    EXPECT_EQ(remote->GetRemoteLevelArray(), "1,2");
}

}  // namespace
