#pragma once

namespace DF::Core {

// The loop framework's stored counters. Every read and write goes straight to
// the settings store, so one scene's write is seen by the next and survives a
// restart. A key never written reads as 0; values are stored unchecked.
class GamePrefs {
public:
    static constexpr const char* kLevelNoKey = "LevelNo-DF";
    static constexpr const char* kGameCoinKey = "Coin-DF";
    static constexpr const char* kCollectedCoinKey = "CollectedCoin-DF";
    static constexpr const char* kSoundStatusKey = "SoundStatus-DF";
    static constexpr const char* kHapticStatusKey = "HapticStatus-DF";
    static constexpr const char* kGameScoreKey = "GameScore-DF";
    static constexpr const char* kScoreboardIndexKey = "ScoreboardIndex-DF";

    // Zero-based count of levels won.
    static int LevelNo();
    static void SetLevelNo(int value);
    // The committed coin balance.
    static int GameCoin();
    static void SetGameCoin(int value);
    // Coins credited or spent but not yet committed (may be negative).
    static int CollectedCoin();
    static void SetCollectedCoin(int value);
    // 0 = sound on, anything else = all audio paused.
    static int SoundStatus();
    static void SetSoundStatus(int value);
    // 0 = haptics on, anything else = off.
    static int HapticStatus();
    static void SetHapticStatus(int value);
    static int GameScore();
    static void SetGameScore(int value);
    static int ScoreboardIndex();
    static void SetScoreboardIndex(int value);
};

}  // namespace DF::Core
