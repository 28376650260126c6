/*
 * Plays the whole game loop, from the first scene through win, fail, next and restart, and checks
 * the stored level, the open menu, the end panels, the log and the SDK calls. Loading "Start" runs
 * BuildLoop, which assembles one loop object and switches it on; that object then loads the level
 * scene for the stored number. The level scenes hold nothing and just record their names in
 * `loads`. Hub events feed the counters, and Central's calls stand for what a game would report.
 * Panel delays run on engine time, so tests step frames to let them pass.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/core/central.h"
#include "game/core/danfel_analytic_sender.h"
#include "game/core/end_game_ui.h"
#include "game/core/load_game_scene.h"
#include "game/core/loop_test_fixture.h"
#include "game/core/scene_based_loop.h"
#include "game/core/the_loop.h"
#include "game/core/ui_loop.h"
#include "game/util/development_keys.h"
#include "platform/scene/find.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/scene/scene_manager.h"

using DanfelHub::Central;
using DF::Core::GamePrefs;
using DF::Handlers::DanfelEventHandler;
using DF::Loader::UI_Loop;

namespace {

// The first scene holds the loop object with a scene-based looper and a
// ring of three menus: main, in-game and the end screen with its panels.
class TheLoopTest : public LoopTest {
protected:
    void SetUp() override {
        LoopTest::SetUp();
        auto& scenes = engine.scenes();
        // The loop is built when the scene loads, not here, so stored values and fixture settings
        // changed before Start() still take effect.
        scenes.Register("Start", [this](Scene&) { BuildLoop(); return true; });
        for (const char* name : {"LevelA", "LevelB", "LevelC"})
            scenes.Register(name, [this, name](Scene&) { loads.push_back(name); return true; });
        DanfelEventHandler::OnLoading.Add([this] { ++loadings; });
        DanfelEventHandler::OnLevelLoaded.Add([this] { ++loaded; });
        UI_Loop::OnChangeUI.Add([this](bool) { ++ringSteps; });
        DanfelEventHandler::OnEndGameHandler.Add([this](bool win) { endEvents.push_back(win); });
    }

    // Everything is wired while the loop object is inactive, because switching it on runs the
    // creation steps, and these start the first load and open the first menu. A field filled in
    // after SetActive(true) would come too late for them.
    void BuildLoop() {
        SceneObject* loop = Inactive("Loop");
        // The settings live on the loop object so they survive level loads.
        settings = loop->AddComponent<DF::Core::GameSettings>();
        settings->winPanelDelay = winDelay;
        settings->failPanelDelay = failDelay;
        settings->showLogs = showLogs;
        uiLoop = loop->AddComponent<UI_Loop>();
        uiLoop->useTransition = useTransition;
        auto* looper = loop->AddComponent<DF::Looper::SceneBasedLoop>();
        looper->levelList = {{"LevelA"}, {"LevelB"}, {"LevelC"}};
        // The order of insertion is the ring order: 0 is the main menu, 1 the in-game menu and 2
        // the end screen added below. OpenMenu() reports these indices.
        for (const char* name : {"Main", "InGame"}) {
            auto* menu = Inactive(name, &loop->transform())->AddComponent<TestMenu>();
            uiLoop->uILoop.push_back(menu);
        }
        SceneObject* endScreen = Inactive("End", &loop->transform());
        endGame = endScreen->AddComponent<DF::Loader::EndGameUI>();
        winPanel = Inactive("WinPanel", &endScreen->transform());
        failPanel = Inactive("FailPanel", &endScreen->transform());
        endGame->WinPanel = winPanel;
        endGame->FailPanel = failPanel;
        uiLoop->uILoop.push_back(endGame);
        SceneObject* panel = Inactive("Transition", &loop->transform());
        transition = panel->AddComponent<TestTransition>();
        uiLoop->transitionPanel = panel;
        loop->AddComponent<DF::Core::TheLoop>();
        loop->SetActive(true);
        loopObject = loop;
    }

    // Right after LoadScene the level has not been loaded yet; the five frames let the load finish
    // and the main menu open.
    void Start() {
        engine.scenes().LoadScene("Start");
        engine.RunFrames(5, 1.f / 60);
    }

    // Gives the lowest index that is switched on, or -1 if none is, so it would not reveal a
    // second menu open at the same time.
    int OpenMenu() const {
        for (size_t i = 0; i < uiLoop->uILoop.size(); ++i)
            if (uiLoop->uILoop[i]->sceneObject()->activeSelf()) return static_cast<int>(i);
        return -1;
    }

    // BuildLoop copies these into the components, so a test that changes them does it before
    // Start(). The win delay is the longer one, so a wait of 0.55 s covers only the fail panel,
    // and 2 s covers both.
    float winDelay = 1.5f, failDelay = 0.5f;
    bool showLogs = true, useTransition = true;
    DF::Core::GameSettings* settings = nullptr;
    UI_Loop* uiLoop = nullptr;
    DF::Loader::EndGameUI* endGame = nullptr;
    TestTransition* transition = nullptr;
    SceneObject* winPanel = nullptr;
    SceneObject* failPanel = nullptr;
    SceneObject* loopObject = nullptr;
    std::vector<std::string> loads;
    std::vector<bool> endEvents;
    int loadings = 0, loaded = 0, ringSteps = 0;
};

TEST_F(TheLoopTest, FirstSceneLoadsTheStoredLevelAndOpensTheMainMenu) {
    GamePrefs::SetLevelNo(7);
    Start();
    EXPECT_EQ(loads, (std::vector<std::string>{"LevelB"})) << "7 mod 3 levels";
    EXPECT_EQ(engine.scenes().activeScene()->name(), "LevelB");
    EXPECT_EQ(loadings, 1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(transition->opens, 1) << "the screen is revealed after the load";
    EXPECT_EQ(OpenMenu(), 0);
    // SetUp leaves the flag false; a normal start from the first scene sets it, and the level is
    // loaded only once.
    EXPECT_TRUE(DanfelEventHandler::isDevelopmentMode);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "<color=#0000FFFF> ? Level Loaded</color>"));
    EXPECT_TRUE(loopObject->activeInHierarchy()) << "the loop object survives the level load";
}

TEST_F(TheLoopTest, LoadingIsAnnouncedOnceBeforeAnyFrameOfWaiting) {
    // -1 stays if the event never comes. The handler notes the count at the moment the level is
    // loaded, which proves the order of the two events and not just their totals.
    int loadingsWhenLoaded = -1;
    DanfelEventHandler::OnLevelLoaded.Add([&] { loadingsWhenLoaded = loadings; });
    engine.scenes().LoadScene("Start");
    EXPECT_EQ(loadings, 1);
    EXPECT_EQ(loaded, 0);
    engine.RunFrames(10, 1.f / 60);
    EXPECT_EQ(loadings, 1);
    EXPECT_EQ(loadingsWhenLoaded, 1);
}

TEST_F(TheLoopTest, WinRoadReportsTheLevelJustWonThenMovesOn) {
    Start();
    Central::OnGameStartedHandler.Raise();
    EXPECT_EQ(OpenMenu(), 1);
    // Calls made while starting are dropped, so that the win has to account for exactly one.
    sdk->Clear();
    ringSteps = 0;

    Central::Win();
    ASSERT_EQ(sdk->calls().size(), 1u);
    EXPECT_EQ(sdk->calls()[0].op, "MissionComplete");
    // Reports count levels from 1, so stored level 0 is sent as "1". The report has to go out
    // before the stored number is raised, or the win would be credited to level 2.
    EXPECT_EQ(sdk->calls()[0].args, nlohmann::json::parse(R"([{"1":"Win"}])"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "<color=#00FF00FF> ? LEVEL : 1 Win </color>"));
    EXPECT_EQ(GamePrefs::LevelNo(), 1);
    EXPECT_EQ(ringSteps, 1);
    EXPECT_EQ(endEvents, (std::vector<bool>{true}));
    EXPECT_EQ(OpenMenu(), 2);

    // 1.4 s falls short of the 1.5 s win delay, and the next 0.2 s goes past it.
    engine.RunSeconds(1.4f, 1.f / 60);
    EXPECT_FALSE(winPanel->activeSelf()) << "the panel waits for its delay";
    engine.RunSeconds(0.2f, 1.f / 60);
    EXPECT_TRUE(winPanel->activeSelf());
    EXPECT_FALSE(failPanel->activeSelf());

    // The stored number is now 1, so the start event names level 2, first as a number and then as
    // a key.
    DF::Handlers::DanfelAnalyticSender::SendStartEvent();
    EXPECT_EQ(sdk->calls().back().op, "MissionStarted");
    EXPECT_EQ(sdk->calls().back().args, nlohmann::json::parse(R"([2, {"2":"Started"}])"));
}

TEST_F(TheLoopTest, FailRoadKeepsTheLevelNumber) {
    GamePrefs::SetLevelNo(2);
    Start();
    Central::OnGameStartedHandler.Raise();
    sdk->Clear();

    Central::Fail();
    ASSERT_EQ(sdk->calls().size(), 1u);
    EXPECT_EQ(sdk->calls()[0].op, "MissionFailed");
    // Stored level 2 is reported as "3", and a fail leaves the stored number alone.
    EXPECT_EQ(sdk->calls()[0].args, nlohmann::json::parse(R"([{"3":"Fail"}])"));
    EXPECT_EQ(GamePrefs::LevelNo(), 2);
    EXPECT_EQ(endEvents, (std::vector<bool>{false}));
    engine.RunSeconds(0.55f, 1.f / 60);
    EXPECT_TRUE(failPanel->activeSelf());
    EXPECT_FALSE(winPanel->activeSelf());
}

TEST_F(TheLoopTest, NextAndRestartButtonsLoadTheRightLevel) {
    GamePrefs::SetLevelNo(2);
    Start();
    // The win raises the stored number from 2 to 3, and 3 mod 3 is 0, so Next loads LevelA.
    Central::Win();
    DanfelEventHandler::OnClickedNextLevelButton.Raise();
    engine.RunFrames(5, 1.f / 60);
    EXPECT_EQ(loads, (std::vector<std::string>{"LevelC", "LevelA"})) << "the win wraps to the first level";

    // The fail keeps the number at 3, so Restart loads LevelA again and its log line says level 4.
    Central::Fail();
    log.Clear();
    DanfelEventHandler::OnClickedRestartLevelButton.Raise();
    engine.RunFrames(5, 1.f / 60);
    EXPECT_EQ(loads.back(), "LevelA");
    EXPECT_EQ(loads.size(), 3u);
    // The matching lines are counted, not just looked for, so a restart logged twice would fail
    // here.
    int restarts = 0;
    for (auto& line : log.lines()) restarts += line.text.find("LEVEL : 4 Restart ") != std::string::npos;
    EXPECT_EQ(restarts, 1);
}

TEST_F(TheLoopTest, EndScreenClosesItsPanelsWhenTheRingMovesOn) {
    Start();
    Central::OnGameStartedHandler.Raise();
    Central::Win();
    engine.RunSeconds(2.f, 1.f / 60);
    ASSERT_TRUE(winPanel->activeSelf());
    // The ring goes on from the end screen at 2 to the main menu at 0. The panel has to be
    // switched off itself: activeSelf would stay true under a closed parent, and the panel would
    // show as soon as the screen opened again.
    DanfelEventHandler::OnClickedNextLevelButton.Raise();
    engine.RunFrames(5, 1.f / 60);
    EXPECT_EQ(OpenMenu(), 0);
    EXPECT_FALSE(winPanel->activeSelf());
}

// A panel still waiting when its end screen closes never opens: W, F, F
// within the win delay, then a fail that opens the end screen again, shows
// the fail panel alone.
TEST_F(TheLoopTest, APanelPendingWhenTheEndScreenClosesNeverOpens) {
    Start();
    Central::OnGameStartedHandler.Raise();
    Central::Win();   // end screen, win panel in 1.5 s
    Central::Fail();  // the ring moves on: the end screen closes
    // Each end moves the ring one step: the win from 1 to 2, the first fail to 0, this one to 1.
    // The wait that follows outlasts the win delay while the end screen is closed, and the last
    // fail reaches 2 again.
    Central::Fail();
    engine.RunSeconds(2.f, 1.f / 60);
    EXPECT_FALSE(winPanel->activeSelf()) << "the win panel of the closed screen";
    Central::Fail();  // the end screen again, fail panel in 0.5 s
    ASSERT_EQ(OpenMenu(), 2);
    engine.RunSeconds(2.f, 1.f / 60);
    EXPECT_TRUE(failPanel->activeSelf());
    EXPECT_FALSE(winPanel->activeSelf());
}

// On one open end screen, the latest end decides the panel.
TEST_F(TheLoopTest, TheLatestEndOnAnOpenEndScreenDecidesThePanel) {
    Start();
    Central::OnGameStartedHandler.Raise();
    Central::Win();
    ASSERT_EQ(OpenMenu(), 2);
    // Raised on the hub directly because Central::Fail would also move the ring on and close the
    // end screen. The win panel is still pending here, and the 2 s wait is long enough for it to
    // appear if it were not cancelled.
    DanfelEventHandler::OnEndGameHandler.Raise(false);
    engine.RunSeconds(2.f, 1.f / 60);
    EXPECT_TRUE(failPanel->activeSelf());
    EXPECT_FALSE(winPanel->activeSelf());
}

TEST_F(TheLoopTest, WithLogsOffNothingIsLoggedButTheSdkStillHearsIt) {
    // Has to be set before Start(), where BuildLoop hands it to the settings.
    showLogs = false;
    Start();
    log.Clear();
    Central::Win();
    EXPECT_EQ(SdkOps(), (std::vector<std::string>{"MissionComplete"}));
    EXPECT_FALSE(log.Contains("LEVEL"));
}

TEST_F(TheLoopTest, DevelopmentKeys) {
    Start();
    GamePrefs::SetGameCoin(20);
    auto& input = InputSystem::Current().Scripted();
    std::vector<std::string> order;
    DanfelEventHandler::OnWinGame.Add([&] { order.push_back("win"); });
    DanfelEventHandler::OnFailGame.Add([&] { order.push_back("fail"); });

    input.QueueKey(Key::W);
    input.QueueKey(Key::F);
    engine.RunFrames(3, 1.f / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"win", "fail"})) << "W and F in one frame: win first";
    // The win took the level from 0 to 1, and the fail after it left it there.
    EXPECT_EQ(GamePrefs::LevelNo(), 1);

    input.QueueKey(Key::C);
    engine.RunFrames(2, 1.f / 60);
    EXPECT_EQ(GamePrefs::CollectedCoin(), 100);

    log.Clear();
    // V asks for 30 coins, and both the balance and the pending coins count: 20 + 100 covers it.
    // The price comes off the pending coins, 100 - 30 = 70, and the answer is logged at error
    // level.
    input.QueueKey(Key::V);
    engine.RunFrames(2, 1.f / 60);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "True"));
    EXPECT_EQ(GamePrefs::CollectedCoin(), 70);

    GamePrefs::SetCollectedCoin(0);
    // One coin short of the price with nothing pending, so the spend is refused and the pending
    // count stays at 0 instead of dropping to -30.
    GamePrefs::SetGameCoin(29);
    log.Clear();
    input.QueueKey(Key::V);
    engine.RunFrames(2, 1.f / 60);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "False"));
    EXPECT_EQ(GamePrefs::CollectedCoin(), 0);

    input.QueueKey(Key::T);
    engine.RunFrames(2, 1.f / 60);
    EXPECT_EQ(GamePrefs::GameScore(), 500);
}

// A player's window run has no cheats: with the development keys off, no
// key wins, fails, pays or scores, and the menu ring's U does not turn it.
TEST_F(TheLoopTest, DevelopmentKeysDoNothingWhenNotLive) {
    Start();
    // 50 coins would cover V's price of 30, so a live V key would log "True" and take coins;
    // without them its silence would prove nothing.
    GamePrefs::SetGameCoin(50);
    auto& input = InputSystem::Current().Scripted();
    int ends = 0;
    DanfelEventHandler::OnWinGame.Add([&] { ++ends; });
    DanfelEventHandler::OnFailGame.Add([&] { ++ends; });
    // `live` is static and outlasts this test. The destructor puts it back even when the ASSERT
    // below returns early, so later tests still have their keys.
    struct Restore {
        ~Restore() { DevelopmentKeys::live = true; }
    } restore;
    DevelopmentKeys::live = false;
    auto* ring = FindObjectOfType<DF::Loader::UI_Loop>();
    ASSERT_NE(ring, nullptr) << "the loop's menu ring";
    // Taken before any key is pressed, so that a turn of the ring by U, or by a win or fail, shows
    // as a changed index.
    const int menu = ring->GetCurrentUIIndex();
    log.Clear();
    for (Key key : {Key::W, Key::F, Key::C, Key::V, Key::T, Key::U}) {
        input.QueueKey(key);
        engine.RunFrames(2, 1.f / 60);
    }
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(GamePrefs::LevelNo(), 0);
    EXPECT_EQ(GamePrefs::CollectedCoin(), 0);
    EXPECT_EQ(GamePrefs::GameScore(), 0);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "True"));
    EXPECT_EQ(ring->GetCurrentUIIndex(), menu) << "U turned the menu ring";

    // Live again (headless, --dev), the same key wins.
    DevelopmentKeys::live = true;
    input.QueueKey(Key::W);
    engine.RunFrames(2, 1.f / 60);
    EXPECT_EQ(ends, 1);
}

// The object is switched on directly, without loading Start. With no looper beside it, TheLoop
// logs the error and adds the default loader, but no loading is announced.
TEST_F(TheLoopTest, LoopWithoutALooperLogsAndLoadsNothing) {
    SceneObject* loop = Inactive("Loop");
    loop->AddComponent<UI_Loop>();
    loop->AddComponent<DF::Core::TheLoop>();
    loop->SetActive(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LOOP SİSTEMİ EKLEYİNİZ..."));
    EXPECT_TRUE(loop->GetComponent<DF::Loader::LoadGameScene>() != nullptr) << "the default loader is added";
    EXPECT_EQ(loadings, 0);
}

TEST_F(TheLoopTest, AuthoringActions) {
    // The object is never switched on, so these actions have to work without the creation steps
    // having run.
    SceneObject* loop = Inactive("Loop");
    loop->AddComponent<UI_Loop>();
    auto* theLoop = loop->AddComponent<DF::Core::TheLoop>();
    theLoop->IncreaseLevel();
    theLoop->Test();
    EXPECT_EQ(GamePrefs::LevelNo(), 1);
    EXPECT_EQ(GamePrefs::GameScore(), 500);
}

}  // namespace

namespace {

// Counters at the top of the int range stay there: a coin total, a level
// number or a score never wraps to a negative value.
TEST_F(TheLoopTest, CountersStopAtTheEndOfTheirRange) {
    const int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
    SceneObject* loop = Inactive("Loop");
    loop->AddComponent<UI_Loop>();
    auto* theLoop = loop->AddComponent<DF::Core::TheLoop>();

    GamePrefs::SetLevelNo(top);
    // Test() adds 500, which from 100 below the top would overflow; the score stops at the top.
    // The level number is already there, and both IncreaseLevel and WinLevel have to leave it
    // unchanged.
    GamePrefs::SetGameScore(top - 100);
    theLoop->IncreaseLevel();
    theLoop->WinLevel();
    theLoop->Test();
    EXPECT_EQ(GamePrefs::LevelNo(), top);
    EXPECT_EQ(GamePrefs::GameScore(), top);
    EXPECT_EQ(DanfelHub::Central::GetLevelNo(), top);

    struct Case {
        int collected, coin, expected;
    };
    // The first two sums pass the range by 245 and stop at its ends: top - 5 + 250 gives top,
    // bottom + 5 - 250 gives bottom. The last, 100 - 30 = 70, shows that sums inside the range are
    // not altered.
    for (auto c : {Case{top - 5, 250, top}, Case{bottom + 5, -250, bottom}, Case{100, -30, 70}}) {
        SCOPED_TRACE(c.collected);
        GamePrefs::SetCollectedCoin(c.collected);
        theLoop->CollectCoin(c.coin, false);
        EXPECT_EQ(GamePrefs::CollectedCoin(), c.expected);
    }
    // A spend is judged on the saturated sum, never on a wrapped one.
    GamePrefs::SetGameCoin(top);
    // Wrapped to 32 bits, top + top would come out as -2 and the spend of 1000 would be refused.
    GamePrefs::SetCollectedCoin(top);
    EXPECT_TRUE(DanfelHub::Central::SpendIncome(1000));
}

}  // namespace
