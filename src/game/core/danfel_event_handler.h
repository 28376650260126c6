#pragma once
#include "platform/loop/event.h"

namespace DF::Handlers {

// The loop framework's hub. Its pieces never hold references to one another;
// they meet here. Anyone may add to, remove from or raise these lists, and
// they outlive every scene load.
class DanfelEventHandler {
public:
    // true after a win, false after a fail.
    static inline Event<bool> OnEndGameHandler;
    static inline Event<> OnLevelLoaded;
    static inline Event<> OnClickedNextLevelButton;
    static inline Event<> OnClickedRestartLevelButton;
    static inline Event<> OnWinGame;
    static inline Event<> OnFailGame;
    // true = cover the screen, false = reveal it.
    static inline Event<bool> OnShowTransition;
    static inline Event<> OnTransitionOpened;
    static inline Event<> OnTransitionClosed;
    // amount (negative for a spend), updateRealtime.
    static inline Event<int, bool> OnCollectCoin;
    static inline Event<> OnUpdateCoinText;
    static inline Event<> OnGameCoinChanged;
    static inline Event<> OnLoading;

    // Set once a load has been requested; a level scene started on its own
    // uses it to send the player to the first scene only once.
    static inline bool isDevelopmentMode = false;
};

}  // namespace DF::Handlers
