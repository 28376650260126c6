/*
 * Runs the game's level cycle from events. A win or a fail updates the stored state and moves the
 * menu ring on; the next-level and restart buttons then lead to LoadScene, which passes the
 * request to the ILoader on this object. OnLevelLoaded closes the cycle in TransitionControl,
 * which reveals the screen and changes the menu again. The stored level number links these steps,
 * and among the event handlers only WinLevel moves it.
 */
#include "game/core/the_loop.h"
#include "game/core/saturating.h"

#include "game/core/central.h"
#include "game/core/danfel_analytic_sender.h"
#include "game/core/danfel_event_handler.h"
#include "game/core/danfel_logger.h"
#include "game/core/game_prefs.h"
#include "game/core/i_loader.h"
#include "game/core/load_game_scene.h"
#include "game/core/scoreboard.h"
#include "game/core/ui_loop.h"
#include "game/util/development_keys.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"

namespace DF::Core {

using DanfelHub::Central;
using DF::Handlers::DanfelAnalyticSender;
using DF::Handlers::DanfelEventHandler;

void TheLoop::Awake() {
    // Must come before LoadScene, as the load may replace the scene this object was placed in.
    DontDestroyOnLoad(sceneObject());
    LoadScene();
}

// Each pair added here needs its match in OnDisable, or the event would keep calling a disabled
// loop.
void TheLoop::OnEnable() {
    DanfelEventHandler::OnClickedNextLevelButton.Add(this, &TheLoop::LoadNewLevel);
    DanfelEventHandler::OnClickedRestartLevelButton.Add(this, &TheLoop::RestartLevel);
    DanfelEventHandler::OnCollectCoin.Add(this, &TheLoop::CollectCoin);
    DanfelEventHandler::OnWinGame.Add(this, &TheLoop::WinLevel);
    DanfelEventHandler::OnFailGame.Add(this, &TheLoop::FailLevel);
    DanfelEventHandler::OnLevelLoaded.Add(this, &TheLoop::TransitionControl);
}

void TheLoop::OnDisable() {
    DanfelEventHandler::OnClickedNextLevelButton.Remove(this, &TheLoop::LoadNewLevel);
    DanfelEventHandler::OnClickedRestartLevelButton.Remove(this, &TheLoop::RestartLevel);
    DanfelEventHandler::OnCollectCoin.Remove(this, &TheLoop::CollectCoin);
    DanfelEventHandler::OnWinGame.Remove(this, &TheLoop::WinLevel);
    DanfelEventHandler::OnFailGame.Remove(this, &TheLoop::FailLevel);
    DanfelEventHandler::OnLevelLoaded.Remove(this, &TheLoop::TransitionControl);
}

void TheLoop::Update() { CheckDevelopmentKeys(); }

// Live only in headless runs, tests and --dev window runs (see DevelopmentKeys).
void TheLoop::CheckDevelopmentKeys() {
    if (DevelopmentKeys::Down(Key::W)) Central::Win();
    if (DevelopmentKeys::Down(Key::F)) Central::Fail();
    if (DevelopmentKeys::Down(Key::C)) Central::SetIncome(100, true);
    if (DevelopmentKeys::Down(Key::V)) Log::Error(Central::SpendIncome(30) ? "True" : "False");
    if (DevelopmentKeys::Down(Key::T)) Test();
}

void TheLoop::LoadScene() {
    auto* loader = GetComponent<DF::Loader::ILoader>();
    // The added loader is itself an ILoader, so the next call finds it and no second one is added.
    if (!loader) loader = sceneObject()->AddComponent<DF::Loader::LoadGameScene>();
    loader->Load();
    // From here on SendToFirstSceneIfStartedAlone returns false, so level scenes are no longer
    // sent back to the first scene.
    DanfelEventHandler::isDevelopmentMode = true;
}

void TheLoop::LoadNewLevel() { LoadScene(); }

// The level number is left alone, so the load request is made for the number already stored.
void TheLoop::RestartLevel() {
    DanfelAnalyticSender::SendRestartEvent();
    LoadScene();
}

void TheLoop::WinLevel() {
    // The win is reported before the level number moves, so it names the level just won.
    DanfelAnalyticSender::SendWinEvent();
    // The number must move before OnChangeUI, because UI_Loop tests unlockQueue against it.
    // Winning level 4 stores 5, so a menu with 5 in its queue may open now. At INT_MAX the number
    // stays put.
    GamePrefs::SetLevelNo(SaturatingAdd(GamePrefs::LevelNo(), 1));
    DF::Loader::UI_Loop::OnChangeUI.Raise(true);
    DanfelEventHandler::OnEndGameHandler.Raise(true);
}

// Unlike a win, a fail keeps the level number, so the next load asks for the same level.
void TheLoop::FailLevel() {
    DanfelAnalyticSender::SendFailEvent();
    DF::Loader::UI_Loop::OnChangeUI.Raise(true);
    DanfelEventHandler::OnEndGameHandler.Raise(false);
}

// With realtimeUpdate false the coins are stored but the coin text is not told to refresh.
void TheLoop::CollectCoin(int coin, bool realtimeUpdate) {
    GamePrefs::SetCollectedCoin(SaturatingAdd(GamePrefs::CollectedCoin(), coin));
    if (realtimeUpdate) DanfelEventHandler::OnUpdateCoinText.Raise();
}

// Passing false to OnShowTransition makes UI_Loop play OpenAction. Without a UI_Loop on this
// object the error is logged, yet OnChangeUI is still raised for listeners elsewhere.
void TheLoop::TransitionControl() {
    DF::Helpers::DanfelLogger::Log("Level Loaded", Color(0.f, 0.f, 1.f, 1.f));
    auto* uiLoop = GetComponent<DF::Loader::UI_Loop>();
    if (!uiLoop) Log::Error("The loop object has no UI_Loop; the screen is not revealed.");
    else if (uiLoop->useTransition) DanfelEventHandler::OnShowTransition.Raise(false);
    DF::Loader::UI_Loop::OnChangeUI.Raise(true);
}

// Moves the stored number only: no analytics, no menu change and no load.
void TheLoop::IncreaseLevel() { GamePrefs::SetLevelNo(SaturatingAdd(GamePrefs::LevelNo(), 1)); }

void TheLoop::Test() { DanfelHub::Scoreboard::SetScore(500); }

}  // namespace DF::Core

REGISTER_COMPONENT_AS(DF::Core::TheLoop, "TheLoop");
