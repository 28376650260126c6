#include "boot_test_fixture.h"

#include "game/core/game_prefs.h"
#include "game/core/ui_loop.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace L = BootLayout;
using DF::Core::GamePrefs;
using DF::Handlers::DanfelEventHandler;

TEST_F(BootTest, RegistersBootFirstThenTheLevel) {
    StartGame();
    EXPECT_EQ(engine->scenes().BuildIndexOf(kBootSceneName), 0);
    EXPECT_GT(engine->scenes().BuildIndexOf(kLevel1SceneName), 0);
}

TEST_F(BootTest, LoadsTheLevelAsynchronouslyAndKeepsTheLoopObject) {
    int loadingSignals = 0, loadedSignals = 0;
    DanfelEventHandler::OnLoading.Add([&] { ++loadingSignals; });
    DanfelEventHandler::OnLevelLoaded.Add([&] { ++loadedSignals; });
    StartGame();

    // The request goes out as the loop is created; the scene comes later.
    EXPECT_EQ(loadingSignals, 1);
    EXPECT_EQ(engine->scenes().activeScene()->name(), kBootSceneName);
    engine->RunFrames(1, kStep);
    EXPECT_EQ(engine->scenes().activeScene()->name(), kBootSceneName);
    EXPECT_EQ(loadedSignals, 0);
    engine->RunFrames(3, kStep);
    EXPECT_EQ(engine->scenes().activeScene()->name(), kLevel1SceneName);
    EXPECT_EQ(loadedSignals, 1);
    EXPECT_EQ(loadedScenes, (std::vector<std::string>{kBootSceneName, kLevel1SceneName}));

    SceneObject* loop = Find("The Loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->scene(), engine->scenes().persistentScene());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Level Loaded"));
    EXPECT_EQ(SdkOps(), std::vector<std::string>{"Setup"});

    // The loaded level opened the first menu of the ring.
    EXPECT_TRUE(Shown("Main Menu"));
    EXPECT_FALSE(Shown("In Game UI"));
    EXPECT_FALSE(Shown("End Game UI"));
    EXPECT_EQ(TextOf("Main Menu", "Level Text"), "Level 1");
    EXPECT_EQ(TextOf("Main Menu", "Coin Text"), "0");
    EXPECT_TRUE(Shown("Start Button"));

    // The loading screen fills its bar and then gets out of the way.
    ASSERT_TRUE(Shown("Loading Screen"));
    Run(2.6f);
    auto* bar = Find("Loading Bar")->GetComponent<Image>();
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.f);
    EXPECT_FALSE(Shown("Loading Text"));
    Run(3.f);
    EXPECT_FALSE(Shown("Loading Screen"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(BootTest, DevelopmentKeysMoveCoinsScoreLevelAndAnalytics) {
    StartGame();
    Run(kBootTime);

    // Too few coins: the spend is refused and says so.
    Key(Key::V);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "False"));
    EXPECT_EQ(TextOf("Main Menu", "Coin Text"), "0");

    Key(Key::C);
    EXPECT_EQ(TextOf("Main Menu", "Coin Text"), "100");
    Key(Key::V);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "True"));
    EXPECT_EQ(TextOf("Main Menu", "Coin Text"), "70");
    Key(Key::T);

    Tap(L::kStartButtonPoint);
    EXPECT_TRUE(Shown("In Game UI"));
    EXPECT_FALSE(Shown("Main Menu"));
    EXPECT_EQ(TextOf("In Game UI", "Coin Text"), "70");

    Key(Key::W);
    EXPECT_TRUE(Shown("End Game UI"));
    EXPECT_FALSE(Shown("Win Panel"));
    Run(1.1f);
    EXPECT_TRUE(Shown("Win Panel"));
    EXPECT_TRUE(Shown("Next Button"));
    EXPECT_FALSE(Shown("Fail Panel"));

    // F on the end screen: the fail is reported for the next level and the
    // ring moves on to the main menu, which shows the new level number.
    Key(Key::F);
    EXPECT_TRUE(Shown("Main Menu"));
    EXPECT_FALSE(Shown("Win Panel"));
    EXPECT_EQ(TextOf("Main Menu", "Level Text"), "Level 2");

    EXPECT_EQ(SdkOps(), (std::vector<std::string>{"Setup", "MissionStarted", "MissionComplete", "MissionFailed"}));
    EXPECT_EQ(SdkArgs("MissionStarted"), nlohmann::json::parse(R"([1, {"1": "Started"}])"));
    EXPECT_EQ(SdkArgs("MissionComplete"), nlohmann::json::parse(R"([{"1": "Win"}])"));
    EXPECT_EQ(SdkArgs("MissionFailed"), nlohmann::json::parse(R"([{"2": "Fail"}])"));

    // The spend answers are the only error lines of the whole road.
    for (const LogLine& line : log.lines()) {
        if (line.level == LogLevel::Error) {
            EXPECT_TRUE(line.text == "True" || line.text == "False") << line.text;
        }
        if (line.level == LogLevel::Warning) ADD_FAILURE() << "warning: " << line.text;
    }

    auto keys = StoredKeys();
    EXPECT_EQ(keys["LevelNo-DF"], 1);
    EXPECT_EQ(keys["Coin-DF"], 70);
    EXPECT_EQ(keys["CollectedCoin-DF"], 0);
    EXPECT_EQ(keys["GameScore-DF"], 500);
}

TEST_F(BootTest, UKeyStepsTheMenuRing) {
    StartGame();
    Run(kBootTime);
    const char* ring[] = {"In Game UI", "End Game UI", "Main Menu", "In Game UI"};
    for (const char* expected : ring) {
        Key(Key::U);
        EXPECT_TRUE(Shown(expected)) << expected;
        for (const char* other : {"Main Menu", "In Game UI", "End Game UI"}) {
            if (std::string(other) == expected) continue;
            EXPECT_FALSE(Shown(other)) << other << " beside " << expected;
        }
    }
}

// The end panel's button, pressed on screen, leads through the transition
// to the level the stored number names.
struct PanelRoadCase {
    const char* name;
    ::Key endKey;
    const char* panel;
    const char* button;
    int levelNo;
    const char* shownLevel;
    bool restartLogged;
};

class BootPanelRoadTest : public BootTest, public testing::WithParamInterface<PanelRoadCase> {};

TEST_P(BootPanelRoadTest, PanelButtonReloadsTheLevelScene) {
    const PanelRoadCase& c = GetParam();
    StartGame();
    Run(kBootTime);
    Key(Key::C);
    Tap(L::kStartButtonPoint);
    Key(c.endKey);
    Run(1.1f);
    ASSERT_TRUE(Shown(c.panel));
    ASSERT_TRUE(Shown(c.button));

    Tap(L::kPanelButtonPoint);
    EXPECT_FALSE(Find(c.button)->GetComponent<Button>()->interactable());
    // The level-complete show, the cover and the load take a few seconds.
    Run(6.f);
    EXPECT_EQ(loadedScenes, (std::vector<std::string>{kBootSceneName, kLevel1SceneName, kLevel1SceneName}));
    EXPECT_EQ(GamePrefs::LevelNo(), c.levelNo);
    EXPECT_TRUE(Shown("Main Menu"));
    EXPECT_FALSE(Shown("End Game UI"));
    EXPECT_EQ(TextOf("Main Menu", "Level Text"), c.shownLevel);
    // The pending coins were committed on the way.
    EXPECT_EQ(GamePrefs::GameCoin(), 100);
    EXPECT_EQ(log.Contains(LogLevel::Info, "LEVEL : 1 Restart "), c.restartLogged);
    // The new level can be started again.
    EXPECT_TRUE(Shown("Start Button"));
}

INSTANTIATE_TEST_SUITE_P(Roads, BootPanelRoadTest,
                         testing::Values(PanelRoadCase{"Win", Key::W, "Win Panel", "Next Button", 1, "Level 2", false},
                                         PanelRoadCase{"Fail", Key::F, "Fail Panel", "Restart Button", 0, "Level 1",
                                                       true}),
                         [](const auto& info) { return std::string(info.param.name); });
