#include <filesystem>

#include "boot_test_fixture.h"
#include "game/economy/money.h"
#include "support/temp_folder.h"

// Progress made in one run is what the next run starts from: the keys are
// in the store's file, and the rebuilt first scene shows them.
TEST_F(BootTest, SecondRunStartsFromTheStoredKeys) {
    namespace fs = std::filesystem;
    // A folder of its own: a fixed name in the shared temporary folder is
    // also used by every other copy of the suite running on the machine.
    TempFolder folder;
    const fs::path file = folder.path() / "tapepaint_boot_second_run.db";

    ASSERT_TRUE(SettingsStore::Instance().Open(file));
    int paidByCoins = 0;  // the won level's bale, back on the map
    Money::OnCollected.Add([&](const Money::DTO& coin) { paidByCoins += coin.moneyValue; });
    StartGame();
    Run(kBootTime);
    Key(Key::C);
    Key(Key::V);
    Key(Key::T);
    Tap(BootLayout::kStartButtonPoint);
    Key(Key::W);
    Run(1.5f);
    const auto firstRun = StoredKeys();
    StopGame();
    SettingsStore::Instance().Close();
    EXPECT_TRUE(StoredKeys().empty());

    ASSERT_TRUE(SettingsStore::Instance().Open(file));
    EXPECT_EQ(StoredKeys(), firstRun);
    EXPECT_EQ(firstRun.at("LevelNo-DF"), 1);
    EXPECT_GT(paidByCoins, 0);
    EXPECT_EQ(firstRun.at("Coin-DF"), 70 + paidByCoins);
    EXPECT_EQ(firstRun.at("CollectedCoin-DF"), 0);
    EXPECT_EQ(firstRun.at("GameScore-DF"), 500);

    sdk->Clear();
    StartGame();
    Run(kBootTime);
    EXPECT_EQ(TextOf("Main Menu", "Coin Text"), std::to_string(70 + paidByCoins));
    EXPECT_EQ(TextOf("Main Menu", "Level Text"), "Level 2");
    // The first level was won: the game opens on the map, and the first
    // house's level no longer starts by itself.
    EXPECT_EQ(firstRun.at("LevelTutorial"), 0);
    EXPECT_TRUE(Shown("Player"));
    EXPECT_FALSE(Shown("Level Start Screen"));
    EXPECT_EQ(SdkOps(), std::vector<std::string>{"Setup"});
    // Booting changes no stored key.
    EXPECT_EQ(StoredKeys(), firstRun);

    StopGame();
    SettingsStore::Instance().DeleteAll();
    SettingsStore::Instance().Close();
}
