#include "game/level/win_ledger.h"

#include <algorithm>

#include "game/core/game_prefs.h"
#include "game/core/saturating.h"
#include "game/level/prefs.h"
#include "platform/log/log.h"
#include "platform/store/settings_store.h"

using DF::Core::GamePrefs;

void WinLedger::RecordWin(int reward, const std::string& playedKey) {
    SettingsStore& store = SettingsStore::Instance();
    store.SetInt(kWinToCountKey, DF::Core::SaturatingAdd(GamePrefs::LevelNo(), 1));
    // Added to: coins an earlier bale left where they stopped are still owed.
    const int owed = DF::Core::SaturatingAdd(store.GetInt(kBaleCoinsOwedKey, 0), std::max(reward, 0));
    if (owed > 0) store.SetInt(kBaleCoinsOwedKey, owed);
    if (!playedKey.empty()) store.SetInt(playedKey, 1);
}

void WinLedger::WinCounted() {
    SettingsStore& store = SettingsStore::Instance();
    if (store.HasKey(kWinToCountKey)) store.DeleteKey(kWinToCountKey);
}

void WinLedger::CoinPaid(int value) {
    SettingsStore& store = SettingsStore::Instance();
    // A bale no finish paid for (a development win) owes nothing.
    if (!store.HasKey(kBaleCoinsOwedKey) || value <= 0) return;
    const int owed = DF::Core::SaturatingSub(store.GetInt(kBaleCoinsOwedKey, 0), value);
    if (owed > 0) store.SetInt(kBaleCoinsOwedKey, owed);
    else store.DeleteKey(kBaleCoinsOwedKey);
}

bool WinLedger::SettleLastRun() {
    SettingsStore& store = SettingsStore::Instance();
    const bool winPending = store.HasKey(kWinToCountKey);
    const int owed = store.GetInt(kBaleCoinsOwedKey, 0);
    if (!winPending && !store.HasKey(kBaleCoinsOwedKey)) return false;
    // One commit, as the win's own would have been.
    store.BeginFrame();
    if (winPending) {
        const int level = std::max(GamePrefs::LevelNo(), store.GetInt(kWinToCountKey, 0));
        GamePrefs::SetLevelNo(level);
        // The first-level tutorial is over once a level has been won.
        Prefs::SetLevelTutorial(0);
        store.DeleteKey(kWinToCountKey);
        Log::Info("Saves: the last run ended before its win was counted; it is counted now (" +
                  std::to_string(level) + " level(s) won)");
    }
    if (owed > 0) {
        GamePrefs::SetGameCoin(DF::Core::SaturatingAdd(GamePrefs::GameCoin(), owed));
        Log::Info("Saves: the last run ended with " + std::to_string(owed) +
                  " coins of its bale still to land; they are paid now");
    }
    store.DeleteKey(kBaleCoinsOwedKey);
    store.EndFrame();
    return true;
}
