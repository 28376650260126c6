/*
 * Runs the steps of a level one at a time through a real OperationManager and checks scene state,
 * payments, haptics and events at points along each step's timeline. A test wires the step while
 * its object is inactive, calls Run to enter it, then calls RunUntil with ascending times counted
 * from that entry; finished tells how often the manager reported completion. Many times are
 * checked in pairs, just before and just after an event is due. The score comes from painting the
 * wall and reading it with the accuracy manager, which has to happen before a finish step is
 * entered.
 */
#include <gtest/gtest.h>
#include <climits>

#include <ostream>
#include <utility>
#include <vector>

#include "game/core/danfel_event_handler.h"
#include "game/level/camera_manager.h"
#include "game/level/finish_operation.h"
#include "game/level/game_manager.h"
#include "game/level/gameplay_mode_manager.h"
#include "game/level/go_to_level_operation.h"
#include "game/level/info_panel_controller.h"
#include "game/level/operation_manager.h"
#include "game/level/paint_wall_operation.h"
#include "game/level/prefs.h"
#include "game/level/rip_tapes_operation.h"
#include "game/level/transitions_controller.h"
#include "game/painting/marker_controller.h"
#include "game/taping/tape_curler.h"
#include "level_run_scene.h"
#include "platform/haptics/haptics.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"
#include "platform/render/particle_system.h"
#include "platform/render/virtual_camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

using DF::Handlers::DanfelEventHandler;

// Runs a single step through a real operation manager, so its OnExit is
// called the way a level calls it, and counts how often it finished.
class OperationTest : public LevelRunTest {
protected:
    // Meant to be called once per test: another call would add a second handler to the static
    // event, which would count each finish twice, and frames would not start again from 0.
    void Run(Operation* step) {
        auto* o = SceneObject::Create("Operations");
        o->SetActive(false);
        o->AddComponent<OperationManager>()->_operations.emplace_back(step);
        o->SetActive(true);
        OperationManager::OnFinishedOperations.Add([this] { ++finished; });
        manager = o->GetComponent<OperationManager>();
        manager->StartOperations();
    }
    // Steps the engine until `seconds` have passed since the step was entered.
    void RunUntil(float seconds) {
        // The argument is a point in time, not a duration: frames carries over between calls, so
        // 0.45 followed by 0.55 adds about six frames, and a time already passed adds none.
        while (static_cast<float>(frames) * kDt < seconds) {
            engine.RunFrames(1, kDt);
            ++frames;
        }
    }

    OperationManager* manager = nullptr;
    int finished = 0;
    int frames = 0;
};

TEST(FinishIncome, IsTheRatesShareOfTheEarningTruncated) {
    struct Case {
        float rate;
        int earning;
        int income;
    };
    // The share is cut, not rounded: 75 % of 250 is 187.5 and gives 187. The arithmetic is
    // sensitive to precision. 87.6f is stored a little below 87.6, so cutting the exact product
    // would give 218; it becomes 219 when rounded to float first. INT_MAX - 60 is 2^31 - 61, and
    // floats just below 2^31 are 128 apart, so as a float it turns into 2^31, beyond int, and the
    // income is held at INT_MAX.
    for (const Case& c : {Case{87.6f, 250, 219}, Case{24.9f, 100, 24}, Case{100.f, 250, 250}, Case{75.f, 250, 187},
                          Case{0.f, 250, 0}, Case{99.9f, 0, 0}, Case{99.99f, 1, 0}, Case{98.f, 1000, 980},
                          // Past the int limit the income stays at it, never wraps to a debt.
                          Case{100.f, INT_MAX, INT_MAX}, Case{100.f, INT_MAX - 60, INT_MAX}}) {
        SCOPED_TRACE(testing::Message() << c.rate << " of " << c.earning);
        EXPECT_EQ(FinishOperation::Income(c.rate, c.earning), c.income);
    }
}

struct FinishCase {
    int wrongPixels;  // 0.01 % each; 0 reads as a random 98, 99 or 100
    int earning;
    bool win;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FinishCase; without it a failing case is printed as raw bytes.
void PrintTo(const FinishCase& c, std::ostream* os) {
    *os << c.wrongPixels << " wrong pixels, earning " << c.earning << (c.win ? ", win" : ", fail");
}

class FinishOperationTest : public OperationTest, public testing::WithParamInterface<FinishCase> {
protected:
    void SetUp() override {
        OperationTest::SetUp();
        auto* info = SceneObject::Create("InfoPanel");
        info->SetActive(false);
        infoPanel = info->AddComponent<InfoPanelController>();
        moneyUI = SceneObject::Create("MoneyUI", &info->transform());
        moneyUI->SetActive(false);
        infoPanel->_moneyUI.Reset(moneyUI);
        infoPanel->_moneyText.Reset(SceneObject::Create("MoneyText", &moneyUI->transform())->AddComponent<Text>());
        info->SetActive(true);

        auto* o = SceneObject::Create("Finish");
        o->SetActive(false);
        finish = o->AddComponent<FinishOperation>();
        levelImage = SceneObject::Create("LevelImage");
        levelEndUI = SceneObject::Create("LevelEndUI");
        panel = SceneObject::Create("Panel", &levelEndUI->transform());
        // The opposite of what entering the step should produce: the end UI and its panel hidden,
        // the level image showing. Otherwise the entry checks could pass without the step doing
        // anything.
        levelEndUI->SetActive(false);
        panel->SetActive(false);
        finish->_levelImage.Reset(levelImage);
        finish->_levelEndUI.Reset(levelEndUI);
        finish->_panel.Reset(panel);
        auto label = [&](const char* name) { return SceneObject::Create(name, &panel->transform())->AddComponent<Text>(); };
        finish->_budgetText.Reset(label("Budget"));
        finish->_accuracyText.Reset(label("Accuracy"));
        finish->_netIncomeText.Reset(label("NetIncome"));
        auto particle = [](const char* name) {
            auto* p = SceneObject::Create(name)->AddComponent<ParticleSystem>();
            p->playOnAwake = false;
            return p;
        };
        finish->_winParticle.Reset(particle("Win"));
        finish->_failParticle.Reset(particle("Fail"));
        finish->_accuracyManager.Reset(accuracy);
        o->SetActive(true);

        // Keeps each credit as its own entry, so a second payment or one of 0 coins is visible and
        // not lost in a sum.
        DanfelEventHandler::OnCollectCoin.Add([this](int amount, bool realtime) { coins.emplace_back(amount, realtime); });
        Haptics::ClearPlayed();
    }

    std::string Shown(const Ref<Text>& text) const { return text->text(); }
    bool NetIncomeShown() const { return finish->_netIncomeText->sceneObject()->activeSelf(); }

    InfoPanelController* infoPanel = nullptr;
    SceneObject* moneyUI = nullptr;
    FinishOperation* finish = nullptr;
    SceneObject* levelImage = nullptr;
    SceneObject* levelEndUI = nullptr;
    SceneObject* panel = nullptr;
    std::vector<std::pair<int, bool>> coins;
};

TEST_P(FinishOperationTest, CountsUpPaysAndCelebratesOnItsTimeline) {
    const FinishCase c = GetParam();
    level->_earning = c.earning;
    // Puts lines, stuffs and extra wall into their working state; entering the finish step is
    // expected to bring back the stuffs and hide the extra wall.
    level->OpenLines();
    level->CloseStuffs();
    level->OpenExtraWall();
    PaintWall(c.wrongPixels);
    accuracy->ReadCalculators();
    // Taken from the manager and not from the case, because a flawless wall reads as a random 98,
    // 99 or 100. The label cuts the fraction, so 24.9 shows as 24%, while the income is worked out
    // from the uncut rate.
    const int rate = static_cast<int>(accuracy->LevelSuccessRate());
    const int income = FinishOperation::Income(accuracy->LevelSuccessRate(), c.earning);
    ASSERT_EQ(accuracy->LevelEndStatus() == LevelEndStatus::Win, c.win);

    Run(finish);
    // Entry: the room is finished again, the coin display is back.
    EXPECT_TRUE(moneyUI->activeSelf());
    EXPECT_TRUE(stuffs->activeSelf());
    EXPECT_FALSE(extraWall->activeSelf());
    EXPECT_FALSE(levelImage->activeSelf());
    EXPECT_TRUE(levelEndUI->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Shown(finish->_budgetText), "$" + std::to_string(c.earning));

    // The figures rest for 3 s, count up during the fourth and are final at 4 s. The net income
    // stays hidden while it counts.
    RunUntil(2.95f);
    EXPECT_EQ(Shown(finish->_accuracyText), "0%");
    EXPECT_EQ(Shown(finish->_netIncomeText), "$0");
    EXPECT_FALSE(NetIncomeShown());

    RunUntil(3.95f);  // counting up, nothing paid yet
    EXPECT_TRUE(coins.empty());
    EXPECT_FALSE(NetIncomeShown());

    RunUntil(4.05f);
    EXPECT_EQ(Shown(finish->_accuracyText), std::to_string(rate) + "%");
    EXPECT_EQ(Shown(finish->_netIncomeText), "$" + std::to_string(income));
    EXPECT_TRUE(NetIncomeShown());
    // Paid at once, win or fail, also when it is nothing.
    EXPECT_EQ(coins, (std::vector<std::pair<int, bool>>{{income, true}}));
    EXPECT_EQ(infoPanel->_moneyText->color(), Color(0.f, 1.f, 0.f, 1.f));

    // The result comes 1 s after the payment. Until then the tutorial flag keeps its value of 1,
    // which the test has not set itself: it is what the emptied settings store gives.
    RunUntil(4.95f);
    EXPECT_FALSE(finish->_winParticle->isPlaying());
    EXPECT_FALSE(finish->_failParticle->isPlaying());
    EXPECT_EQ(Prefs::LevelTutorial(), 1);

    RunUntil(5.05f);
    EXPECT_EQ(finish->_winParticle->isPlaying(), c.win);
    EXPECT_EQ(finish->_failParticle->isPlaying(), !c.win);
    EXPECT_EQ(Haptics::Played(), (std::vector<HapticPreset>{c.win ? HapticPreset::Success : HapticPreset::Failure}));
    // Only a win ends the first-level tutorial.
    EXPECT_EQ(Prefs::LevelTutorial(), c.win ? 0 : 1);
    EXPECT_TRUE(levelImage->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(infoPanel->_moneyText->color(), Color(1.f, 1.f, 1.f, 1.f));

    // 2.5 s after the result at 5 s the step ends, so 7.45 s is still before it and 7.55 s after.
    RunUntil(7.45f);
    EXPECT_EQ(finished, 0);
    RunUntil(7.55f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(levelImage->activeSelf());
    EXPECT_FALSE(levelEndUI->activeSelf());
    EXPECT_EQ(coins.size(), 1u);
}

// Once a win has ended the first-level tutorial, a later fail leaves it ended.
TEST_F(FinishOperationTest, AFailAfterAWinLeavesTheTutorialEnded) {
    // A plain TEST_F may use this parameterised fixture because neither it nor SetUp calls
    // GetParam().
    Prefs::SetLevelTutorial(0);
    level->_earning = 100;
    PaintWall(10000);
    accuracy->ReadCalculators();
    ASSERT_EQ(accuracy->LevelEndStatus(), LevelEndStatus::Fail);
    Run(finish);
    RunUntil(7.55f);
    EXPECT_EQ(Haptics::Played(), std::vector<HapticPreset>{HapticPreset::Failure});
    EXPECT_EQ(Prefs::LevelTutorial(), 0);
}

// Two rows pay nothing for different reasons: an earning of 0 still wins, and a rate of 0 fails.
// The outcome therefore follows the rate and not the income.
INSTANTIATE_TEST_SUITE_P(Rates, FinishOperationTest,
                         testing::Values(FinishCase{7510, 100, false},  // 24.9 %: 24 coins, fail
                                         FinishCase{2500, 250, true},   // 75 %: 187 coins
                                         FinishCase{0, 250, true},      // 98..100 %
                                         FinishCase{0, 0, true},        // "$0", a zero credit
                                         FinishCase{10000, 250, false}));

TEST_F(OperationTest, RipTapesExitsHalfASecondAfterTheCurlerFinishes) {
    auto* curler = SceneObject::Create("TapeCurler")->AddComponent<TapeCurler>();
    auto* o = SceneObject::Create("Rip");
    o->SetActive(false);
    auto* rip = o->AddComponent<RipTapesOperation>();
    rip->_tapeCurler.Reset(curler);
    o->SetActive(true);

    // No tape laid: the curler is done at once, the step still waits.
    Run(rip);
    RunUntil(0.45f);
    EXPECT_EQ(finished, 0);
    RunUntil(0.55f);
    EXPECT_EQ(finished, 1);

    // Unsubscribed on exit: a later report does not end anything again.
    curler->OnFinishedCurling.Raise();
    // Nearly a second more, longer than the step's own wait, so an exit started by the late report
    // would have counted by now.
    RunUntil(1.5f);
    EXPECT_EQ(finished, 1);
}

TEST_F(OperationTest, GoToLevelShowsTheIslandFliesTheMarkerAndExitsCovered) {
    auto* cover = SceneObject::Create("Transitions");
    cover->AddComponent<TransitionsController>();
    auto* store = SceneObject::Create("Store");
    auto* island = SceneObject::Create("Island");
    // Store visible and island hidden at first; the step swaps them once the screen is covered, so
    // the player does not see the change.
    island->SetActive(false);
    auto* markerObject = SceneObject::Create("Markers");
    markerObject->SetActive(false);
    auto* marker = markerObject->AddComponent<MarkerController>();
    auto* pin = SceneObject::Create("Pin");
    pin->SetActive(false);
    marker->_marker.Reset(&pin->transform());
    marker->_store.Reset(&store->transform());
    auto* place = SceneObject::Create("Place", &island->transform());
    place->transform().SetPosition(Vec3(100.f, 200.f, 0.f));
    marker->_locations = {Ref<Transform>(&place->transform())};
    markerObject->SetActive(true);

    auto* o = SceneObject::Create("GoTo");
    o->SetActive(false);
    auto* go = o->AddComponent<GoToLevelOperation>();
    go->_store.Reset(store);
    go->_island.Reset(island);
    go->_markerController.Reset(marker);
    o->SetActive(true);

    // Covered after the cover's time, revealed after the open delay and the
    // cover's time, the marker pops, glides and shrinks, then the screen is
    // covered again.
    const float coverTime = cover->GetComponent<TransitionsController>()->_effectTime;
    // Covering and revealing each take coverTime, with kOpenDelay in between while the island is
    // already in place.
    const float revealed = coverTime + GoToLevelOperation::kOpenDelay + coverTime;
    const float flown =
        revealed + MarkerController::kPopTime + MarkerController::kGlideTime + MarkerController::kShrinkTime;
    Run(go);
    RunUntil(coverTime - 0.05f);
    EXPECT_TRUE(store->activeSelf());
    EXPECT_FALSE(island->activeSelf());
    RunUntil(coverTime + 0.05f);
    EXPECT_FALSE(store->activeSelf());
    EXPECT_TRUE(island->activeSelf());
    RunUntil(revealed + 0.05f);
    EXPECT_TRUE(pin->activeSelf());
    // The flight's end is not the step's end: it still waits for the second cover, so that the
    // island disappears out of sight.
    RunUntil(flown + coverTime - 0.05f);
    EXPECT_EQ(finished, 0);
    RunUntil(flown + coverTime + 0.05f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(island->activeSelf());
    EXPECT_FALSE(pin->activeSelf());
}

class PaintWallOperationTest : public OperationTest {
protected:
    void SetUp() override {
        OperationTest::SetUp();
        auto* camera = SceneObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Camera>();
        brain = camera->AddComponent<CameraBrain>();
        levelCamera = SceneObject::Create("LevelCam")->AddComponent<VirtualCamera>();
        finishCamera = SceneObject::Create("FinishCam")->AddComponent<VirtualCamera>();
        auto* cams = SceneObject::Create("Cameras");
        cams->SetActive(false);
        cams->AddComponent<CameraManager>()->_cameras = {{levelCamera, CameraType::LevelCamera},
                                                         {finishCamera, CameraType::FinishCamera}};
        cams->SetActive(true);

        auto* o = SceneObject::Create("PaintWall");
        o->SetActive(false);
        paintWall = o->AddComponent<PaintWallOperation>();
        paintWall->_levelImage.Reset(SceneObject::Create("LevelImage")->AddComponent<Image>());
        done = SceneObject::Create("Done")->AddComponent<Button>();
        paintWall->_doneButton.Reset(done);
        maskCamera = SceneObject::Create("MaskCamera");
        // Starts hidden and the undo button starts visible, the reverse of what entering should
        // give.
        maskCamera->SetActive(false);
        scrollView = SceneObject::Create("ScrollView");
        tapeButton = SceneObject::Create("TapeButton");
        undoButton = SceneObject::Create("UndoButton");
        paintWall->_maskCamera.Reset(maskCamera);
        paintWall->_scrollView.Reset(scrollView);
        paintWall->_tapeButton.Reset(tapeButton);
        paintWall->_undoButton.Reset(undoButton);
        paintWall->_gameplayModeManager.Reset(
            SceneObject::Create("Modes")->AddComponent<Gameplay::GameplayModeManager>());
        paintWall->_accuracyCalculatorManager.Reset(accuracy);
        o->SetActive(true);
        // Both events go into one journal, so a single comparison covers their order and their
        // number.
        Gameplay::GameplayModeManager::OnStartGameplay.Add([this] { journal.push_back("gameplay started"); });
        Gameplay::GameplayModeManager::OnFinishedGameplay.Add([this] { journal.push_back("gameplay finished"); });
        Haptics::ClearPlayed();
    }

    PaintWallOperation* paintWall = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* levelCamera = nullptr;
    VirtualCamera* finishCamera = nullptr;
    Button* done = nullptr;
    SceneObject* maskCamera = nullptr;
    SceneObject* scrollView = nullptr;
    SceneObject* tapeButton = nullptr;
    SceneObject* undoButton = nullptr;
};

TEST_F(PaintWallOperationTest, WorksUntilDoneThenScoresOnceAndTidiesUp) {
    level->OpenLines();
    PaintWall(2500);
    Run(paintWall);
    EXPECT_EQ(paintWall->_currentLevel.get(), level);
    EXPECT_EQ(levelCamera->Priority, CameraManager::kLivePriority);
    EXPECT_EQ(finishCamera->Priority, 0);
    EXPECT_EQ(brain->defaultBlend.style, CameraBlendStyle::EaseInOut);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 1.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"gameplay started"}));
    EXPECT_EQ(paintWall->_levelImage->sprite(), level->LevelSprite());
    EXPECT_TRUE(maskCamera->activeSelf());
    EXPECT_FALSE(undoButton->activeSelf());

    // The player works as long as it takes.
    RunUntil(5.f);
    EXPECT_EQ(finished, 0);
    // The wall is painted already, but the rate stays 0 until Done has it read.
    EXPECT_EQ(accuracy->LevelSuccessRate(), 0.f);

    // Done pressed twice: scored once.
    done->onClick.Invoke();
    // onClick is raised directly both times, so the operation itself has to ignore the repeat; the
    // single haptic and the single "gameplay finished" below show it.
    done->onClick.Invoke();
    EXPECT_FALSE(done->sceneObject()->activeSelf());
    EXPECT_EQ(Haptics::Played(), (std::vector<HapticPreset>{HapticPreset::Selection}));
    RunUntil(5.2f);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(accuracy->LevelSuccessRate(), 75.f);
    EXPECT_NE(wall->GetComponent<MeshCollider>(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"gameplay started", "gameplay finished"}));
    // The lines were opened at the start of the test, and the scroll view and tape button were
    // created active, so finding them hidden here is the step's doing.
    for (SceneObject* o : {scrollView, tapeButton, maskCamera, undoButton, lines}) {
        SCOPED_TRACE(o->name());
        EXPECT_FALSE(o->activeSelf());
    }
}

TEST_F(OperationTest, CoinDisplayHidesDuringTheRunAndPulsesBackToRest) {
    auto* o = SceneObject::Create("InfoPanel");
    o->SetActive(false);
    auto* info = o->AddComponent<InfoPanelController>();
    auto* moneyUI = SceneObject::Create("MoneyUI", &o->transform());
    auto* text = SceneObject::Create("MoneyText", &moneyUI->transform())->AddComponent<Text>();
    info->_moneyUI.Reset(moneyUI);
    info->_moneyText.Reset(text);
    o->SetActive(true);

    GameManager::OnStartGame.Raise();
    EXPECT_FALSE(moneyUI->activeSelf());
    info->OpenMoneyUI();
    EXPECT_TRUE(moneyUI->activeSelf());

    // A second pulse in the middle of the first must not leave the label grown.
    info->MoneyPunch();
    // No step runs here, so the times for RunUntil count from the start of the test.
    RunUntil(0.3f);
    // Starts from a label that is still in mid-pulse. Taking that state as the resting one would
    // leave the scale above 1, so both colour and scale must return to the original values: white
    // and 1.
    info->MoneyPunch();
    EXPECT_EQ(text->color(), Color(0.f, 1.f, 0.f, 1.f));
    // 0.65 s after the second pulse began, both pulses are over.
    RunUntil(0.95f);
    EXPECT_EQ(text->color(), Color(1.f, 1.f, 1.f, 1.f));
    const Vec3 scale = text->transform().localScale();
    EXPECT_FLOAT_EQ(scale.x, 1.f);
    EXPECT_FLOAT_EQ(scale.y, 1.f);
}

}  // namespace
