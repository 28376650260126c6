/*
 * Checks one run of a level from its start event to its win or fail, and what is announced on the
 * way. Listeners on the game manager's own events and on the framework's hub write to one journal,
 * each entry with the running state at that moment, so a single list comparison covers order and
 * state together. A run starts from the Central start event, ends when the operations finish, and
 * is won or lost by the accuracy read before that. The running state is static, so a test that
 * starts a run also has to end it.
 */
#include "game/level/game_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/core/central.h"
#include "game/core/danfel_event_handler.h"
#include "game/level/operation_manager.h"
#include "game/level/start_button_controller.h"
#include "level_run_scene.h"
#include "platform/log/log.h"
#include "platform/object/lifetime.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/sdk/recording_sdk_sink.h"
#include "platform/ui/button.h"

namespace {

using DanfelHub::Central;
using DF::Handlers::DanfelEventHandler;

class GameManagerTest : public LevelRunTest {
protected:
    void SetUp() override {
        LevelRunTest::SetUp();
        // Made after the base scene, because it looks up the accuracy manager at creation.
        game = SceneObject::Create("GameManager")->AddComponent<GameManager>();
        // Builds a listener that reads IsGame when the event is raised, not when the test looks
        // later; this is how an entry can prove the run was already over.
        auto note = [this](const char* what) {
            return [this, what] { journal.push_back(std::string(what) + (GameManager::IsGame() ? " running" : " idle")); };
        };
        GameManager::OnStartGame.Add(note("start"));
        GameManager::OnWinGame.Add(note("win"));
        GameManager::OnFailGame.Add(note("fail"));
        DanfelEventHandler::OnWinGame.Add(note("hub win"));
        DanfelEventHandler::OnFailGame.Add(note("hub fail"));
    }

    // The run's last step: it scores the wall, then exits.
    JournalOperation* AddScoringRun() {
        auto* step = AddStep("Finish");
        auto* o = SceneObject::Create("Operations");
        o->SetActive(false);
        // The step is listed while the object is off, so the operation manager wakes with its list
        // complete.
        o->AddComponent<OperationManager>()->_operations.emplace_back(step);
        o->SetActive(true);
        return step;
    }

    GameManager* game = nullptr;
};

TEST_F(GameManagerTest, FindsTheAccuracyManagerAtCreation) { EXPECT_EQ(game->calculatorManager(), accuracy); }

TEST_F(GameManagerTest, SecondStartPressInOneRunIsIgnored) {
    EXPECT_FALSE(GameManager::IsGame());
    Central::OnGameStartedHandler.Raise();
    Central::OnGameStartedHandler.Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"start running"}));
    EXPECT_TRUE(GameManager::IsGame());
    // Ends the run so that the static running state does not reach the next test.
    game->WinGame();
}

TEST_F(GameManagerTest, EndStatusDecidesWinOrFailAfterTheLastStep) {
    struct Case {
        int wrongPixels;  // 0.01 % each
        const char* local;
        const char* hub;
    };
    // Each wrong pixel costs 0.01 %, so 7510 leave 100 - 75.1 = 24.9 %. The limit of 25 % itself
    // counts as a win, and 24.99 % is not rounded up to it.
    const Case cases[] = {{7510, "fail idle", "hub fail idle"},  // 24.9 %
                          {7501, "fail idle", "hub fail idle"},  // 24.99 %
                          {7500, "win idle", "hub win idle"},    // exactly 25 %
                          {1000, "win idle", "hub win idle"}};
    auto* step = AddScoringRun();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrongPixels);
        journal.clear();
        PaintWall(c.wrongPixels);
        Central::OnGameStartedHandler.Raise();
        // The score must be read after painting and before the step finishes, since finishing the
        // last step decides the result at once.
        accuracy->ReadCalculators();
        step->Finish();
        // Step tidied up, then the run's own event, then the framework's;
        // the run is over before either is heard.
        EXPECT_EQ(journal, (std::vector<std::string>{"start running", "Finish enter", "Finish exit", c.local, c.hub}));
        EXPECT_FALSE(GameManager::IsGame());
    }
}

TEST_F(GameManagerTest, UnscoredLevelEndsAsFail) {
    auto* step = AddScoringRun();
    Central::OnGameStartedHandler.Raise();
    // ReadCalculators was not called, so there is no score to judge, and that counts as a fail.
    step->Finish();
    EXPECT_EQ(journal.back(), "hub fail idle");
}

TEST_F(GameManagerTest, MissingAccuracyManagerIsLoggedAndEndsAsFail) {
    Destroy(accuracy->sceneObject());
    // Lets the destruction take effect, so the manager created next finds nothing.
    engine.RunFrames(1, kDt);
    auto* other = SceneObject::Create("GameManager2")->AddComponent<GameManager>();
    // The first manager still knows the old accuracy manager and would answer the finish event
    // too; only the new one may be left.
    Destroy(game->sceneObject());
    engine.RunFrames(1, kDt);
    journal.clear();
    other->StartGame();
    OperationManager::OnFinishedOperations.Raise();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GameManager found no AccuracyCalculatorManager"));
    EXPECT_EQ(journal, (std::vector<std::string>{"start running", "fail idle", "hub fail idle"}));
}

TEST_F(GameManagerTest, LevelTornDownMidRunDoesNotBlockTheNextStart) {
    Central::OnGameStartedHandler.Raise();
    Destroy(game->sceneObject());
    engine.RunFrames(1, kDt);
    // The destroyed manager has to clear the static state itself; a state left at running would
    // make the next start look like a second press and be ignored.
    EXPECT_FALSE(GameManager::IsGame());
    SceneObject::Create("NextLevel")->AddComponent<GameManager>();
    journal.clear();
    Central::OnGameStartedHandler.Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"start running"}));
    // Ends the new run, which shows that the new manager hears the finish event.
    OperationManager::OnFinishedOperations.Raise();
    EXPECT_FALSE(GameManager::IsGame());
}

TEST_F(GameManagerTest, StartButtonSendsTheStartEventThenStartsTheRun) {
    auto sink = std::make_shared<RecordingSdkSink>();
    // The SDK object is shared by the whole process: it is reset before the test to drop earlier
    // sinks, and after it to let go of this one.
    PublisherSdk::Instance().Reset();
    PublisherSdk::Instance().AddSink(sink);
    size_t callsAtStart = 0;
    // Notes how many SDK calls had been made at the moment the run started; reading the sink
    // afterwards could not show the order.
    GameManager::OnStartGame.Add([&] { callsAtStart = sink->calls().size(); });

    auto* o = SceneObject::Create("StartButton");
    auto* button = o->AddComponent<Button>();
    o->AddComponent<StartButtonController>();
    button->onClick.Invoke();

    ASSERT_EQ(sink->calls().size(), 1u);
    EXPECT_EQ(sink->calls()[0].op, "MissionStarted");
    EXPECT_EQ(callsAtStart, 1u);  // the analytics event goes out first
    EXPECT_TRUE(GameManager::IsGame());
    PublisherSdk::Instance().Reset();
    game->FailGame();
}

TEST_F(GameManagerTest, StartButtonControllerWithoutAButtonSaysSo) {
    // Hides the fixture's own log inside this test, so only messages from here on are searched.
    LogCapture log;
    SceneObject::Create("Start")->AddComponent<StartButtonController>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "StartButtonController on 'Start' has no Button"));
}

}  // namespace
