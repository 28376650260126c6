#include "game/level/game_manager.h"

#include "game/accuracy/accuracy_calculator_manager.h"
#include "game/core/central.h"
#include "game/level/finish_operation.h"
#include "game/level/level_settings.h"
#include "game/level/operation_manager.h"
#include "game/level/win_ledger.h"
#include "platform/scene/find.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/scene/find.h"

#include <cstdio>

REGISTER_COMPONENT(GameManager);

void GameManager::Awake() { _calculatorManager.Reset(FindObjectOfType<AccuracyCalculatorManager>(true)); }

void GameManager::OnEnable() {
    DanfelHub::Central::OnGameStartedHandler.Add(this, &GameManager::StartGame);
    OperationManager::OnFinishedOperations.Add(this, &GameManager::CheckLevelEndSituation);
}

void GameManager::OnDisable() {
    DanfelHub::Central::OnGameStartedHandler.Remove(this, &GameManager::StartGame);
    OperationManager::OnFinishedOperations.Remove(this, &GameManager::CheckLevelEndSituation);
}

void GameManager::OnDestroy() {
    // A level torn down mid-run (a restart, a development win) must not leave
    // the flag set, or the next level's start press would be ignored forever.
    if (_runStartedHere) _isGame = false;
}

void GameManager::StartGame() {
    if (_isGame) return;
    _isGame = true;
    _runStartedHere = true;
    OnStartGame.Raise();
}

void GameManager::CheckLevelEndSituation() {
    if (!_calculatorManager) _calculatorManager.Reset(FindObjectOfType<AccuracyCalculatorManager>(true));
    if (!_calculatorManager) {
        // Nothing scored the level: end it as the unscored status reads (a
        // fail), so the player is not left on a finished level.
        Log::Error("GameManager found no AccuracyCalculatorManager; the level ends as failed");
        FailGame();
        return;
    }
    const bool failed = _calculatorManager->LevelEndStatus() == LevelEndStatus::Fail;
    // One line with the level's outcome, so a headless run's log tells how it went.
    const float rate = _calculatorManager->LevelSuccessRate();
    const auto* level = FindObjectOfType<LevelSettings>();
    const int income = FinishOperation::Income(rate, level ? level->Earning() : 0);
    char line[160];
    std::snprintf(line, sizeof line, "Level ended: success rate %.2f%%, tape accuracy %.2f%%, income %d, %s", rate,
                  _calculatorManager->TapeAccuracy(), income, failed ? "Fail" : "Win");
    Log::Info(line);
    if (failed)
        FailGame();
    else
        WinGame();
}

void GameManager::WinGame() {
    _isGame = false;
    _runStartedHere = false;
    OnWinGame.Raise();
    DanfelHub::Central::Win();
    // Counted in this frame: nothing of the win is left for a next start to count.
    WinLedger::WinCounted();
}

void GameManager::FailGame() {
    _isGame = false;
    _runStartedHere = false;
    OnFailGame.Raise();
    DanfelHub::Central::Fail();
}
