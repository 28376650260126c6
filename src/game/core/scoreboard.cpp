/*
 * Adds points to the stored game score, stopping at the int limits instead of wrapping.
 */
#include "game/core/scoreboard.h"
#include "game/core/saturating.h"

#include "game/core/game_prefs.h"

namespace DanfelHub {

void Scoreboard::SetScore(int score) { DF::Core::GamePrefs::SetGameScore(DF::Core::SaturatingAdd(DF::Core::GamePrefs::GameScore(), score)); }

}  // namespace DanfelHub
