#include "boot_test_fixture.h"

#include "game/core/game_prefs.h"
#include "game/core/ui_loop.h"
#include "game/economy/money.h"
#include "game/extras/loading_bar.h"
#include "game/extras/win_panel_manuel_pass.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"

namespace L = BootLayout;
using DF::Core::GamePrefs;
using DF::Handlers::DanfelEventHandler;

TEST_F(BootTest, RegistersBootFirstThenTheGameAndTheLevels) {
    StartGame();
    EXPECT_EQ(engine->scenes().BuildIndexOf(kBootSceneName), 0);
    EXPECT_GT(engine->scenes().BuildIndexOf(kGameSceneName), 0);
    // A level still plays in a scene of its own, for --scene and the bake.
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
    EXPECT_EQ(engine->scenes().activeScene()->name(), kGameSceneName);
    EXPECT_EQ(loadedSignals, 1);
    EXPECT_EQ(loadedScenes, (std::vector<std::string>{kBootSceneName, kGameSceneName}));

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
    // A fresh start plays the first house's level by itself, over the map.
    EXPECT_TRUE(Shown("Level Start Screen"));
    EXPECT_FALSE(Shown("Player"));

    // The loading screen fills its bar and then gets out of the way.
    ASSERT_TRUE(Shown("Loading Screen"));
    Run(LoadingBar::kFillTime + 0.1f);
    auto* bar = Find("Loading Bar")->GetComponent<Image>();
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.f);
    EXPECT_FALSE(Shown("Loading Text"));
    Run(LoadingBar::kStepDelay + LoadingBar::kCloseDelay);
    EXPECT_FALSE(Shown("Loading Screen"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(BootTest, DevelopmentKeysMoveCoinsScoreLevelAndAnalytics) {
    // Back on the map after the win, the bale's coins fly to the character
    // and pay as they touch it.
    int paidByCoins = 0;
    Money::OnCollected.Add([&](const Money::DTO& coin) { paidByCoins += coin.moneyValue; });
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

    // W wins the level being played: the ring opens the end-game screen and
    // the map comes back under it; the win panel's next steps the ring on to
    // the main menu, which shows the new level number.
    Key(Key::W);
    EXPECT_TRUE(Shown("End Game UI"));
    EXPECT_FALSE(Shown("In Game UI"));
    Run(2.1f);  // the win panel waits for the bale
    EXPECT_TRUE(Shown("Player"));
    EXPECT_FALSE(Shown("Level Start Screen"));
    EXPECT_TRUE(Shown("Win Panel"));
    Tap(L::kPanelButtonPoint);
    Run(WinPanelManuelPass::kLevelCompleteShowTime + 0.1f);
    EXPECT_TRUE(Shown("Main Menu"));
    EXPECT_FALSE(Shown("End Game UI"));
    EXPECT_EQ(TextOf("Main Menu", "Level Text"), "Level 2");

    EXPECT_EQ(SdkOps(), (std::vector<std::string>{"Setup", "MissionStarted", "MissionComplete"}));
    EXPECT_EQ(SdkArgs("MissionStarted"), nlohmann::json::parse(R"([1, {"1": "Started"}])"));
    EXPECT_EQ(SdkArgs("MissionComplete"), nlohmann::json::parse(R"([{"1": "Win"}])"));

    // The spend answers are the only error lines of the whole road.
    for (const LogLine& line : log.lines()) {
        if (line.level == LogLevel::Error) {
            EXPECT_TRUE(line.text == "True" || line.text == "False") << line.text;
        }
        if (line.level == LogLevel::Warning) ADD_FAILURE() << "warning: " << line.text;
    }

    auto keys = StoredKeys();
    EXPECT_EQ(keys["LevelNo-DF"], 1);
    EXPECT_GT(paidByCoins, 0) << "a won level's coins";
    EXPECT_EQ(keys["Coin-DF"], 70 + paidByCoins);
    EXPECT_EQ(keys["CollectedCoin-DF"], 0);
    EXPECT_EQ(keys["GameScore-DF"], 500);
}

TEST_F(BootTest, UKeyStepsTheMenuRing) {
    StartGame();
    Run(kBootTime);
    // The main menu (the map's display), a run's overlay and the end-game
    // screen, round and round.
    EXPECT_FALSE(Shown("End Game UI"));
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

// A development key ends the level being played on the map as a played
// level ends: the loop counts it and the ring opens the end-game screen over
// the map, the zone blocked after a win and open after a fail. The win
// panel's next closes it on the map; the fail panel's restart plays the same
// level again from its start screen. The level content is never loaded again.
struct KeyEndCase {
    const char* name;
    ::Key endKey;
    int levelNo;
    const char* panel;
    const char* reported;
    bool blocked;
    // After the panel's button: the menu shown, and whether the level is back.
    const char* shownLevel;
    bool levelAgain;
};

class BootKeyEndTest : public BootTest, public testing::WithParamInterface<KeyEndCase> {};

TEST_P(BootKeyEndTest, EndsTheLevelOpensItsPanelAndItsButtonGoesOnWithoutALoad) {
    const KeyEndCase& c = GetParam();
    StartGame();
    Run(kBootTime);
    Tap(L::kStartButtonPoint);
    ASSERT_TRUE(Shown("In Game UI"));
    Key(c.endKey);
    EXPECT_TRUE(Shown("End Game UI"));
    EXPECT_FALSE(Shown("Win Panel")) << "the panels wait for their delay";
    EXPECT_FALSE(Shown("Fail Panel"));
    Run(2.1f);  // the cover closes, the level goes, the cover opens, the panel shows

    EXPECT_EQ(GamePrefs::LevelNo(), c.levelNo);
    EXPECT_TRUE(Shown("Player"));
    EXPECT_FALSE(Shown("Level1")) << "the level is gone";
    EXPECT_EQ(Shown("Block"), c.blocked);
    EXPECT_TRUE(Shown(c.panel));
    for (const char* other : {"Win Panel", "Fail Panel"})
        if (std::string(other) != c.panel) { EXPECT_FALSE(Shown(other)) << other; }

    Tap(L::kPanelButtonPoint);
    Run(WinPanelManuelPass::kLevelCompleteShowTime + 1.5f);
    EXPECT_FALSE(Shown("End Game UI"));
    EXPECT_TRUE(Shown("Main Menu"));
    EXPECT_EQ(TextOf("Main Menu", "Level Text"), c.shownLevel);
    EXPECT_EQ(loadedScenes, (std::vector<std::string>{kBootSceneName, kGameSceneName}));
    EXPECT_EQ(Shown("Level1"), c.levelAgain);
    EXPECT_EQ(Shown("Level Start Screen"), c.levelAgain);
    EXPECT_EQ(Shown("Player"), !c.levelAgain) << "the character hides while a level is played";
    EXPECT_EQ(Shown("Block"), c.blocked);
    EXPECT_EQ(SdkOps(), (std::vector<std::string>{"Setup", "MissionStarted", c.reported}));
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

INSTANTIATE_TEST_SUITE_P(Keys, BootKeyEndTest,
                         testing::Values(KeyEndCase{"Win", Key::W, 1, "Win Panel", "MissionComplete", true, "Level 2", false},
                                         KeyEndCase{"Fail", Key::F, 0, "Fail Panel", "MissionFailed", false, "Level 1", true}),
                         [](const auto& info) { return std::string(info.param.name); });
