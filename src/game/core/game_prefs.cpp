/*
 * Pairs each stored counter's key with the Read and Write helpers, which go to the SettingsStore
 * singleton. No copy is held here, so there is nothing to refresh after a write.
 */
#include "game/core/game_prefs.h"

#include "platform/store/settings_store.h"

namespace DF::Core {

namespace {
// Callers build on the fallback of 0: with an empty store Central::GetLevelNo gives 1, and sound
// and haptics are on.
int Read(const char* key) { return SettingsStore::Instance().GetInt(key, 0); }
void Write(const char* key, int value) { SettingsStore::Instance().SetInt(key, value); }
}  // namespace

int GamePrefs::LevelNo() { return Read(kLevelNoKey); }
void GamePrefs::SetLevelNo(int value) { Write(kLevelNoKey, value); }
int GamePrefs::GameCoin() { return Read(kGameCoinKey); }
void GamePrefs::SetGameCoin(int value) { Write(kGameCoinKey, value); }
int GamePrefs::CollectedCoin() { return Read(kCollectedCoinKey); }
// This overwrites and does not add: to credit 5 on top of 20, the caller reads 20 and stores 25.
void GamePrefs::SetCollectedCoin(int value) { Write(kCollectedCoinKey, value); }
int GamePrefs::SoundStatus() { return Read(kSoundStatusKey); }
void GamePrefs::SetSoundStatus(int value) { Write(kSoundStatusKey, value); }
int GamePrefs::HapticStatus() { return Read(kHapticStatusKey); }
void GamePrefs::SetHapticStatus(int value) { Write(kHapticStatusKey, value); }
int GamePrefs::GameScore() { return Read(kGameScoreKey); }
void GamePrefs::SetGameScore(int value) { Write(kGameScoreKey, value); }
int GamePrefs::ScoreboardIndex() { return Read(kScoreboardIndexKey); }
void GamePrefs::SetScoreboardIndex(int value) { Write(kScoreboardIndexKey, value); }

}  // namespace DF::Core
