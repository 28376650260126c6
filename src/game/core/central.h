#pragma once
#include "platform/loop/event.h"

namespace DanfelHub {

// The facade game code calls to report wins and fails and to move coins.
// Everything goes through the hub's events; nothing here holds a reference.
class Central {
public:
    static inline Event<> OnGameStartedHandler;
    static inline Event<> OnTransectionStart;
    static inline Event<> OnTransectionComplete;

    // One-based number of the level being played.
    static int GetLevelNo();
    // The committed balance; pending coins are not included.
    static int GetIncome();
    // Credits coins to the pending coins.
    static void SetIncome(int collectedCoin, bool updateRealtime);
    // The purchase check: true when the coins were taken.
    static bool SpendIncome(int spendValue);
    static void Win();
    static void Fail();
};

}  // namespace DanfelHub
