#pragma once
#include "platform/object/component.h"

namespace DF::Core {

// The persistent loop object's brain: turns the hub's win, fail, coin,
// next-level, restart and level-loaded events into stored counters,
// analytics and load requests. It survives every scene load.
class TheLoop : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void LoadScene();
    void LoadNewLevel();
    void RestartLevel();
    void WinLevel();
    void FailLevel();
    void CollectCoin(int coin, bool realtimeUpdate);
    void TransitionControl();
    // Authoring actions.
    void IncreaseLevel();
    void Test();

private:
    void CheckDevelopmentKeys();
};

}  // namespace DF::Core
