/*
 * Follows coins from Central to the stored balance. A credit or a spend raises OnCollectCoin, the
 * loop object turns that event into a pending amount in CollectedCoin, and a TestCoinCommitter
 * moves the pending amount into GameCoin when OnUpdateCoinText is raised. Each test adds just the
 * stages it needs, so without a loop nothing becomes pending, and without a committer the balance
 * stays as it was. The stages share the static event hub and the one SettingsStore.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <unistd.h>

#include "game/core/loop_test_fixture.h"
#include "game/core/central.h"
#include "game/core/the_loop.h"
#include "game/core/ui_loop.h"

using DanfelHub::Central;
using DF::Core::GamePrefs;
using DF::Handlers::DanfelEventHandler;

namespace {

// One OnCollectCoin call as it arrived. A spend shows up as a negative amount with realtime set.
struct CoinEvent {
    int amount;
    bool realtime;
    bool operator==(const CoinEvent&) const = default;
};

class CentralTest : public LoopTest {
protected:
    // The loop object that turns coin events into pending coins; no looper,
    // so its first load only logs.
    void AddLoop() {
        // The object stays off until it has both components, so neither one wakes before the other
        // exists.
        SceneObject* o = Inactive("Loop");
        o->AddComponent<DF::Loader::UI_Loop>();
        o->AddComponent<DF::Core::TheLoop>();
        o->SetActive(true);
    }
    TestCoinCommitter* AddCommitter() { return SceneObject::Create("Coins")->AddComponent<TestCoinCommitter>(); }

    void RecordCoins() {
        DanfelEventHandler::OnCollectCoin.Add([this](int a, bool r) { coins.push_back({a, r}); });
    }
    std::vector<CoinEvent> coins;
};

TEST_F(CentralTest, FreshInstallPlaysLevelOneWithNoCoins) {
    EXPECT_EQ(Central::GetLevelNo(), 1);
    EXPECT_EQ(Central::GetIncome(), 0);
    // The stored number counts from zero and GetLevelNo from one, so 4 reads as 5.
    GamePrefs::SetLevelNo(4);
    EXPECT_EQ(Central::GetLevelNo(), 5);
}

TEST_F(CentralTest, CreditAndSpendReachTheBalanceOnlyWhenCommitted) {
    AddLoop();
    auto* committer = AddCommitter();

    Central::SetIncome(100, false);
    EXPECT_EQ(GamePrefs::CollectedCoin(), 100);
    EXPECT_EQ(Central::GetIncome(), 0) << "a credit without realtime waits for a later commit";
    EXPECT_EQ(committer->commits, 0);

    // A realtime credit commits all that is pending, not just its own amount: the waiting 100 plus
    // 20 make 120.
    Central::SetIncome(20, true);
    EXPECT_EQ(committer->commits, 1);
    EXPECT_EQ(Central::GetIncome(), 120);
    EXPECT_EQ(GamePrefs::CollectedCoin(), 0);

    EXPECT_TRUE(Central::SpendIncome(120));
    EXPECT_EQ(Central::GetIncome(), 0);
    EXPECT_EQ(committer->commits, 2);
}

TEST_F(CentralTest, SpendChecksTheBalance) {
    struct Case {
        int balance, spend;
        bool ok;
    };
    // A spend equal to the balance passes, and a spend of zero passes even on an empty balance and
    // still raises an event.
    for (auto c : {Case{50, 50, true}, Case{49, 50, false}, Case{0, 0, true}, Case{10, 0, true}, Case{0, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.balance << " spend " << c.spend);
        coins.clear();
        // Without this the recorder of the previous round would stay subscribed and each event
        // would be recorded twice.
        DanfelEventHandler::OnCollectCoin.Clear();
        RecordCoins();
        GamePrefs::SetGameCoin(c.balance);
        GamePrefs::SetCollectedCoin(0);
        EXPECT_EQ(Central::SpendIncome(c.spend), c.ok);
        if (c.ok) EXPECT_EQ(coins, (std::vector<CoinEvent>{{-c.spend, true}}));
        else EXPECT_TRUE(coins.empty());
        EXPECT_EQ(GamePrefs::GameCoin(), c.balance);
    }
}

TEST_F(CentralTest, TwoSpendsBeforeACommitNeverGoBelowZero) {
    AddLoop();
    GamePrefs::SetGameCoin(50);
    EXPECT_TRUE(Central::SpendIncome(30));
    // No committer exists yet, so the balance still reads 50. The next spend is checked against 50
    // - 30 = 20.
    EXPECT_EQ(GamePrefs::CollectedCoin(), -30);
    EXPECT_FALSE(Central::SpendIncome(30)) << "only 20 coins are left once the pending spend counts";
    EXPECT_TRUE(Central::SpendIncome(20));
    AddCommitter()->Commit();
    EXPECT_EQ(Central::GetIncome(), 0);
}

TEST_F(CentralTest, PendingCreditsCountTowardsASpend) {
    AddLoop();
    GamePrefs::SetGameCoin(10);
    Central::SetIncome(40, false);
    // 10 in the balance and 40 pending just cover 50, which leaves 40 - 50 = -10 pending.
    EXPECT_TRUE(Central::SpendIncome(50));
    EXPECT_EQ(GamePrefs::CollectedCoin(), -10);
}

TEST_F(CentralTest, NegativeSpendIsRefused) {
    RecordCoins();
    GamePrefs::SetGameCoin(100);
    // Negated like other spends, -25 would become a credit of 25, so it is refused before an event
    // is raised.
    EXPECT_FALSE(Central::SpendIncome(-25));
    EXPECT_TRUE(coins.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "-25"));
}

TEST_F(CentralTest, SpendWhileNoDisplayIsEnabledIsCommittedByTheNextOne) {
    AddLoop();
    GamePrefs::SetGameCoin(100);
    EXPECT_TRUE(Central::SpendIncome(40));
    EXPECT_EQ(Central::GetIncome(), 100);
    auto* committer = AddCommitter();
    // The commit takes the old spend along with the new credit: 100 - 40 + 5 = 65.
    Central::SetIncome(5, true);
    EXPECT_EQ(committer->commits, 1);
    EXPECT_EQ(Central::GetIncome(), 65);
}

TEST_F(CentralTest, PendingCoinsSurviveARestartOfTheStore) {
    std::random_device seed;
    // The process id and a random number keep test runs at the same time out of each other's file.
    auto folder = std::filesystem::temp_directory_path() /
                  ("tapepaint-coins-" + std::to_string(getpid()) + "-" + std::to_string(seed()));
    auto file = folder / "settings.db";
    ASSERT_TRUE(SettingsStore::Instance().Open(file));
    AddLoop();
    GamePrefs::SetGameCoin(10);
    Central::SetIncome(70, false);
    // The balance is only 10, so this passes on the strength of the pending 70 and leaves 40 for
    // the reopened store to show.
    EXPECT_TRUE(Central::SpendIncome(30));

    SettingsStore::Instance().Close();
    EXPECT_EQ(GamePrefs::CollectedCoin(), 0) << "closed: the store is empty memory";
    ASSERT_TRUE(SettingsStore::Instance().Open(file));
    EXPECT_EQ(GamePrefs::CollectedCoin(), 40);
    EXPECT_EQ(GamePrefs::GameCoin(), 10);

    AddCommitter()->Commit();
    EXPECT_EQ(Central::GetIncome(), 50);
    SettingsStore::Instance().Close();
    std::filesystem::remove_all(folder);
}

TEST_F(CentralTest, WinAndFailWithoutALoopDoNothing) {
    Central::Win();
    Central::Fail();
    EXPECT_EQ(GamePrefs::LevelNo(), 0);
    EXPECT_TRUE(sdk->calls().empty());
}

}  // namespace
