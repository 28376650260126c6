/*
 * Tests the coin label and the commit behind it: the area shows the committed total when enabled,
 * and on OnUpdateCoinText it adds the pending coins, clears them and raises OnGameCoinChanged. The
 * tests set the two stored amounts, raise the event and compare the label with the storage.
 */
#include <gtest/gtest.h>

#include "extras_test_fixture.h"
#include "game/core/danfel_event_handler.h"
#include "game/core/game_prefs.h"
#include "game/extras/coin_area.h"
#include "platform/ui/text.h"

namespace {

using DF::Core::GamePrefs;
using DF::Handlers::DanfelEventHandler;

class CoinAreaTest : public ExtrasTest {
protected:
    CoinArea* AddCoinArea() {
        // The area is enabled after its label is set, because enabling it writes the text.
        SceneObject* o = Inactive("Coins");
        label = SceneObject::Create("CoinText", &o->transform())->AddComponent<Text>();
        auto* area = o->AddComponent<CoinArea>();
        area->coinText = label;
        o->SetActive(true);
        return area;
    }
    Text* label = nullptr;
};

TEST_F(CoinAreaTest, ShowsTheCommittedTotalWhenEnabled) {
    GamePrefs::SetGameCoin(100);
    GamePrefs::SetCollectedCoin(35);
    AddCoinArea();
    EXPECT_EQ(label->text(), "100") << "pending coins wait for a commit";
}

TEST_F(CoinAreaTest, UpdateCommitsPendingCoinsOnce) {
    GamePrefs::SetGameCoin(100);
    GamePrefs::SetCollectedCoin(35);
    AddCoinArea();
    int changes = 0;
    DanfelEventHandler::OnGameCoinChanged.Add([&] { ++changes; });

    DanfelEventHandler::OnUpdateCoinText.Raise();
    EXPECT_EQ(label->text(), "135");
    EXPECT_EQ(GamePrefs::GameCoin(), 135);
    EXPECT_EQ(GamePrefs::CollectedCoin(), 0);
    EXPECT_EQ(changes, 1);

    // With nothing pending, the total stays at 135, yet the change event is raised again.
    // Listeners have to accept a call without a change.
    DanfelEventHandler::OnUpdateCoinText.Raise();
    EXPECT_EQ(label->text(), "135");
    EXPECT_EQ(GamePrefs::GameCoin(), 135);
    EXPECT_EQ(changes, 2);
}

TEST_F(CoinAreaTest, PendingSpendTakesTheTotalDownAndAHiddenAreaCommitsNothing) {
    GamePrefs::SetGameCoin(50);
    auto* area = AddCoinArea();
    area->sceneObject()->SetActive(false);
    // The spend is made while the area is hidden. It is not lost: it waits until the area is shown
    // and the event raised again, giving 50 - 30 = 20.
    GamePrefs::SetCollectedCoin(-30);
    DanfelEventHandler::OnUpdateCoinText.Raise();
    EXPECT_EQ(GamePrefs::GameCoin(), 50) << "a disabled area is not subscribed";
    area->sceneObject()->SetActive(true);
    DanfelEventHandler::OnUpdateCoinText.Raise();
    EXPECT_EQ(label->text(), "20");
    EXPECT_EQ(GamePrefs::CollectedCoin(), 0);
}

}  // namespace

namespace {

TEST_F(CoinAreaTest, ACommitAtTheTopOfTheRangeStaysThere) {
    // This is the largest 32-bit signed int, so adding 250 would overflow. The total stays at the
    // limit, and the pending 250 are cleared and not kept for later.
    GamePrefs::SetGameCoin(2147483647);
    GamePrefs::SetCollectedCoin(250);
    AddCoinArea();
    DanfelEventHandler::OnUpdateCoinText.Raise();
    EXPECT_EQ(GamePrefs::GameCoin(), 2147483647);
    EXPECT_EQ(GamePrefs::CollectedCoin(), 0);
    EXPECT_EQ(label->text(), "2147483647");
}

}  // namespace
