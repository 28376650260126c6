#include "game/core/central.h"
#include "game/core/saturating.h"

#include <string>

#include "game/core/danfel_event_handler.h"
#include "game/core/game_prefs.h"
#include "platform/log/log.h"

namespace DanfelHub {

using DF::Core::GamePrefs;
using DF::Handlers::DanfelEventHandler;

int Central::GetLevelNo() { return DF::Core::SaturatingAdd(GamePrefs::LevelNo(), 1); }

int Central::GetIncome() { return GamePrefs::GameCoin(); }

void Central::SetIncome(int collectedCoin, bool updateRealtime) {
    DanfelEventHandler::OnCollectCoin.Raise(collectedCoin, updateRealtime);
}

bool Central::SpendIncome(int spendValue) {
    // A negative spend would be a credit in disguise.
    if (spendValue < 0) {
        Log::Warning("A spend of " + std::to_string(spendValue) + " coins is refused.");
        return false;
    }
    // Spends not yet committed count against the balance, so two spends
    // before a commit can never take it below zero.
    if (DF::Core::SaturatingAdd(GamePrefs::GameCoin(), GamePrefs::CollectedCoin()) < spendValue) return false;
    DanfelEventHandler::OnCollectCoin.Raise(-spendValue, true);
    return true;
}

void Central::Win() { DanfelEventHandler::OnWinGame.Raise(); }

void Central::Fail() { DanfelEventHandler::OnFailGame.Raise(); }

}  // namespace DanfelHub
