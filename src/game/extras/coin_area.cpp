/*
 * Commits collected coins to the stored total and shows that total on a label. The label is
 * refreshed on enable, then whenever OnUpdateCoinText is raised.
 */
#include "game/extras/coin_area.h"
#include "game/core/saturating.h"

#include <string>

#include "game/core/danfel_event_handler.h"
#include "game/core/game_prefs.h"
#include "platform/object/component_registry.h"

REGISTER_COMPONENT(CoinArea);

using DF::Core::GamePrefs;
using DF::Handlers::DanfelEventHandler;

void CoinArea::OnEnable() {
    ShowTotal();
    DanfelEventHandler::OnUpdateCoinText.Add(this, &CoinArea::UpdateCoinText);
}

void CoinArea::OnDisable() { DanfelEventHandler::OnUpdateCoinText.Remove(this, &CoinArea::UpdateCoinText); }

void CoinArea::UpdateCoinText() {
    GamePrefs::SetGameCoin(DF::Core::SaturatingAdd(GamePrefs::GameCoin(), GamePrefs::CollectedCoin()));
    // Zeroed so that a repeated update adds nothing: 120 with 30 collected becomes 150 and stays
    // there.
    GamePrefs::SetCollectedCoin(0);
    ShowTotal();
    DanfelEventHandler::OnGameCoinChanged.Raise();
}

void CoinArea::ShowTotal() {
    if (coinText) coinText->SetText(std::to_string(GamePrefs::GameCoin()));
}
