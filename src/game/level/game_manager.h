#pragma once
#include "platform/loop/event.h"
#include "platform/object/component.h"
#include "platform/object/object.h"

class AccuracyCalculatorManager;

// Runs one level from the start press to its win or fail: starts the run
// when the start button is pressed and, once the last step has finished,
// reports the level's end status to the loop framework.
class GameManager : public Component {
public:
    // A level run has started: the room shows its work look, the tool menu fills.
    static inline Event<> OnStartGame;
    // Raised before the framework hears of the fail.
    static inline Event<> OnFailGame;
    // Raised before the framework hears of the win.
    static inline Event<> OnWinGame;

    // True while a level run is in progress.
    static bool IsGame() { return _isGame; }

    void StartGame();
    void CheckLevelEndSituation();
    void WinGame();
    void FailGame();

    AccuracyCalculatorManager* calculatorManager() const { return _calculatorManager.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline bool _isGame = false;

    Ref<AccuracyCalculatorManager> _calculatorManager;
    bool _runStartedHere = false;
};
