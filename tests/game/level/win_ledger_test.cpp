#include "game/level/win_ledger.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/game_prefs.h"
#include "game/core/saturating.h"
#include "game/level/prefs.h"
#include "platform/log/log.h"
#include "platform/store/settings_store.h"

// A won level's frames, as the game writes them: the finish's income with
// the win's marks, the tutorial flag, the win counting the level, then the
// twelve coins of the bale. Wherever the run ends, the next start completes the win exactly
// once; a run that ends after its last coin leaves nothing to settle.

namespace {

using DF::Core::GamePrefs;

constexpr const char* kPlayed = "PlayedLevel_0_Zone1";
constexpr int kReward = 105;  // nine coins of 9 and three of 8

class WinLedgerTest : public testing::Test {
protected:
    void SetUp() override {
        SettingsStore::Instance().DeleteAll();
        Prefs::SetLevelTutorial(1);
        GamePrefs::SetGameCoin(40);  // earned before this level
    }
    void TearDown() override { SettingsStore::Instance().DeleteAll(); }

    // One frame of the game: its writes are one commit.
    static void Frame(const std::function<void()>& writes) {
        SettingsStore::Instance().BeginFrame();
        writes();
        SettingsStore::Instance().EndFrame();
    }
    static void Pay(int coins) { GamePrefs::SetGameCoin(DF::Core::SaturatingAdd(GamePrefs::GameCoin(), coins)); }

    // The frames of a won level, in order.
    static std::vector<std::function<void()>> WonLevel() {
        std::vector<std::function<void()>> frames;
        frames.push_back([] {
            Pay(kReward);
            WinLedger::RecordWin(kReward, kPlayed);
        });
        frames.push_back([] { Prefs::SetLevelTutorial(0); });  // the win's particles, a second later
        frames.push_back([] {
            GamePrefs::SetLevelNo(GamePrefs::LevelNo() + 1);
            WinLedger::WinCounted();
        });
        for (int coin = 0; coin < 12; ++coin)
            frames.push_back([coin] {
                const int value = coin < 9 ? 9 : 8;
                Pay(value);
                WinLedger::CoinPaid(value);
            });
        return frames;
    }
};

TEST_F(WinLedgerTest, AStartAfterARunThatEndedAnywhereCompletesTheWinOnce) {
    const auto frames = WonLevel();
    for (size_t endedAfter = 0; endedAfter <= frames.size(); ++endedAfter) {
        SCOPED_TRACE(testing::Message() << "the run ended after " << endedAfter << " frame(s)");
        SetUp();
        for (size_t f = 0; f < endedAfter; ++f) Frame(frames[f]);
        LogCapture log;
        const bool settled = WinLedger::SettleLastRun();
        EXPECT_EQ(settled, endedAfter > 0 && endedAfter < frames.size()) << "only a run cut short leaves anything";
        if (endedAfter == 0) {
            EXPECT_EQ(GamePrefs::LevelNo(), 0) << "nothing of the win was saved";
            EXPECT_EQ(GamePrefs::GameCoin(), 40);
            EXPECT_EQ(Prefs::LevelTutorial(), 1);
            continue;
        }
        EXPECT_EQ(GamePrefs::LevelNo(), 1) << "counted once";
        EXPECT_EQ(GamePrefs::GameCoin(), 40 + 2 * kReward) << "the income and every coin of the bale, once";
        EXPECT_EQ(SettingsStore::Instance().GetInt(kPlayed), 1);
        EXPECT_EQ(Prefs::LevelTutorial(), 0) << "a counted win ends the first-level tutorial";
        EXPECT_FALSE(SettingsStore::Instance().HasKey(WinLedger::kWinToCountKey));
        EXPECT_FALSE(SettingsStore::Instance().HasKey(WinLedger::kBaleCoinsOwedKey));
        EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
        // A second start finds nothing more to do.
        EXPECT_FALSE(WinLedger::SettleLastRun());
        EXPECT_EQ(GamePrefs::LevelNo(), 1);
        EXPECT_EQ(GamePrefs::GameCoin(), 40 + 2 * kReward);
    }
}

// Coins a bale left where they stopped are still owed when the next win
// adds its own; a coin of a bale no finish paid for (a development win)
// owes nothing and takes nothing off.
TEST_F(WinLedgerTest, WhatIsOwedAddsUpAcrossBalesAndNeverGoesBelowNothing) {
    Frame([] { WinLedger::RecordWin(100, kPlayed); });
    Frame([] { WinLedger::CoinPaid(60); });
    Frame([] { WinLedger::RecordWin(50, "PlayedLevel_0_Zone2"); });
    EXPECT_EQ(SettingsStore::Instance().GetInt(WinLedger::kBaleCoinsOwedKey), 90);
    Frame([] { WinLedger::CoinPaid(200); });
    EXPECT_FALSE(SettingsStore::Instance().HasKey(WinLedger::kBaleCoinsOwedKey));
    Frame([] { WinLedger::CoinPaid(5); });
    EXPECT_FALSE(SettingsStore::Instance().HasKey(WinLedger::kBaleCoinsOwedKey));
    EXPECT_EQ(SettingsStore::Instance().GetInt("PlayedLevel_0_Zone2"), 1);
}

}  // namespace
