/*
 * Tests the store screen from its first start to a purchase on disk: defaults, prices, wrapping,
 * tabs, selection, events and the commit. The tests drive it through its buttons and then check
 * both the screen and the stored keys. A selection is stored twice, as a flag per item id and as
 * an index per category, and the two count differently: id 3 goes with index 2. Spent coins first
 * wait as a negative pending amount and are then taken into the balance, so some tests run a frame
 * before they read it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/store_button_controller.h"
#include "game/economy/store_test_scene.h"
#include "../../support/temp_folder.h"

using DanfelHub::Central;
using DF::Core::GamePrefs;
using DF::Handlers::DanfelEventHandler;

namespace {

TEST_F(StoreTest, FirstStartOwnsAndSelectsEachCategorysFirstItemForFree) {
    int coinEvents = 0;
    // Listens before the store is made, since the defaults are given while it wakes.
    DanfelEventHandler::OnCollectCoin.Add([&](int, bool) { ++coinEvents; });
    MakeStore();

    for (const char* kind : {"BrushStoreItem", "TapeMachineStoreItem"}) {
        SCOPED_TRACE(kind);
        const std::string k = kind;
        EXPECT_EQ(Stored(k + "_Purchased_1"), 1);
        EXPECT_EQ(Stored(k + "_Selected_1"), 1);
        // The index of the first item is 0, which is also what a missing key reads as. Only HasKey
        // shows that the selection was really written.
        EXPECT_TRUE(SettingsStore::Instance().HasKey(k + "_SelectedItem_"));
        EXPECT_EQ(Stored(k + "_SelectedItem_"), 0);
        for (int id : {2, 3}) {
            EXPECT_EQ(Stored(k + "_Purchased_" + std::to_string(id)), 0);
            EXPECT_EQ(Stored(k + "_Selected_" + std::to_string(id)), 0);
        }
    }
    EXPECT_EQ(coinEvents, 0) << "the first items are free";
    EXPECT_FALSE(store->sceneObject()->activeSelf()) << "the screen starts hidden";
}

TEST_F(StoreTest, ALaterStartKeepsTheStoredSelection) {
    // Index 2 and the flag for id 3 describe the same item. They are stored before the store
    // wakes, so it finds an earlier start for the brushes and none for the tape machines.
    SettingsStore::Instance().SetInt("BrushStoreItem_SelectedItem_", 2);
    SettingsStore::Instance().SetInt("BrushStoreItem_Selected_3", 1);
    MakeStore();
    EXPECT_EQ(Stored("BrushStoreItem_Purchased_1"), 0) << "the default is given only at the very first start";
    EXPECT_EQ(store->Contents()[0].GetSelectedItem()->_id, 3);
    EXPECT_EQ(Stored("TapeMachineStoreItem_Selected_1"), 1) << "each category has its own first start";
}

TEST_F(StoreTest, BuyButtonNeedsThePriceInCoins) {
    struct Case {
        int coins;
        bool interactable;
    };
    // The price is 250, so 250 and 249 are the two sides of the limit. Coins are set before the
    // screen opens, because the button's state is worked out from the balance at that time.
    for (auto c : {Case{250, true}, Case{249, false}, Case{1000, true}, Case{0, false}}) {
        SCOPED_TRACE(c.coins);
        GiveCoins(c.coins);
        // One store serves all the rounds; only the first one makes it.
        if (!store) MakeStore();
        Open();
        Click(store->_nextButton);  // the second brush, 250 coins
        ASSERT_EQ(store->CurrentItem()->_id, 2);
        EXPECT_TRUE(store->_buyButton->sceneObject()->activeSelf());
        EXPECT_FALSE(store->_selectButton->sceneObject()->activeSelf());
        EXPECT_TRUE(store->_lock->activeSelf());
        EXPECT_EQ(PriceLabel(), "$250");
        EXPECT_EQ(store->_buyButton->interactable(), c.interactable);
        store->sceneObject()->SetActive(false);
        // The viewed item is kept when the screen closes. Without going back to the first, the
        // next round's click would land on the third brush.
        store->Contents()[0]._currentItemIndex = 0;
    }
}

TEST_F(StoreTest, BuyingWithExactlyThePriceOwnsAndSelectsTheItem) {
    GiveCoins(500);
    MakeStore();
    Open();
    // Going back from index 0 lands on index 2, so one click is enough.
    Click(store->_previousButton);  // wraps to the third brush, 500 coins
    ASSERT_EQ(store->CurrentItem()->_id, 3);
    Click(store->_buyButton);
    // The frame takes the pending spend into the balance, 500 - 500 = 0, and clears away the
    // display copy that the purchase replaced.
    engine.RunFrames(1, kDt);

    EXPECT_EQ(Central::GetIncome(), 0);
    EXPECT_EQ(GamePrefs::CollectedCoin(), 0);
    EXPECT_EQ(Stored("BrushStoreItem_Purchased_3"), 1);
    EXPECT_EQ(Stored("BrushStoreItem_Selected_3"), 1);
    EXPECT_EQ(Stored("BrushStoreItem_Selected_1"), 0);
    EXPECT_EQ(Stored("BrushStoreItem_SelectedItem_"), 2);
    EXPECT_FALSE(store->_buyButton->sceneObject()->activeSelf());
    EXPECT_TRUE(store->_selectButton->sceneObject()->activeSelf());
    EXPECT_FALSE(store->_selectButton->interactable()) << "the selected item cannot be selected again";
    EXPECT_FALSE(store->_lock->activeSelf());
    EXPECT_EQ(store->_shower->childCount(), 1) << "one copy on display once the frame ends";
}

TEST_F(StoreTest, OneCoinLessBuysNothing) {
    // The second brush costs 250, so this is one short. The button is then disabled and Click
    // would stop at it, which is why the test invokes the event directly.
    GiveCoins(249);
    MakeStore();
    Open();
    Click(store->_nextButton);
    store->_buyButton->onClick.Invoke();  // not even a forced click buys: the button has no listener
    EXPECT_EQ(Stored("BrushStoreItem_Purchased_2"), 0);
    EXPECT_EQ(Central::GetIncome(), 249);
}

// The balance the button checks leaves out spends not yet committed; the
// spend counts them and refuses. The item must not be given for nothing.
TEST_F(StoreTest, ARefusedSpendGivesNoItem) {
    GiveCoins(300);
    MakeStore();
    Open();
    Click(store->_nextButton);
    ASSERT_TRUE(store->_buyButton->interactable());
    // Set after the button was enabled, and with no frame run before the click, so the amount is
    // still pending. The button saw 300, enough for 250; the spend sees 300 - 100 = 200 and
    // refuses.
    GamePrefs::SetCollectedCoin(-100);  // a spend still pending
    Click(store->_buyButton);
    EXPECT_EQ(Stored("BrushStoreItem_Purchased_2"), 0);
    EXPECT_EQ(Stored("BrushStoreItem_Selected_1"), 1);
    // A refusal must leave both amounts as they were; a change in either would mean that part of
    // the spend went through.
    EXPECT_EQ(GamePrefs::CollectedCoin(), -100);
    EXPECT_EQ(GamePrefs::GameCoin(), 300);
    EXPECT_TRUE(log.Contains("nothing is bought"));
}

TEST_F(StoreTest, NextAndPreviousWrapAround) {
    MakeStore();
    Open();
    // Reads the id afresh at each call, so it follows the clicks.
    auto id = [&] { return store->CurrentItem()->_id; };
    EXPECT_EQ(id(), 1);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        Click(store->_nextButton);
        seen.push_back(id());
    }
    // The fourth click shows the wrap, from id 3 back to 1. The test stays on id 2, and the clicks
    // back start from there: 1, then around to 3, then 2.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2}));
    seen.clear();
    for (int i = 0; i < 3; ++i) {
        Click(store->_previousButton);
        seen.push_back(id());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 2}));
}

TEST_F(StoreTest, ViewedItemSurvivesReopeningButTabsKeepTheirOwn) {
    MakeStore();
    Open();
    Click(store->_nextButton);
    Click(store->Contents()[1].contentButton);  // the tape machines
    EXPECT_EQ(store->CurrentItem()->ClassName(), "TapeMachineStoreItem");
    EXPECT_EQ(store->CurrentItem()->_id, 1);
    // The outline marks the open tab by becoming a child of its button.
    EXPECT_EQ(store->_outline->parent(), &store->Contents()[1].contentButton->transform());
    Click(store->_nextButton);
    Click(store->_nextButton);
    EXPECT_EQ(store->CurrentItem()->_id, 3);
    // At this point the brushes were left on id 2 and the tape machines on id 3. Reopening must
    // give id 2, which shows that the second tab's clicks did not touch the first tab's place.
    store->sceneObject()->SetActive(false);
    Open();
    EXPECT_EQ(store->CurrentItem()->ClassName(), "BrushStoreItem") << "the store opens on its first tab";
    EXPECT_EQ(store->CurrentItem()->_id, 2);
}

TEST_F(StoreTest, SelectingUnselectsOnlyWithinTheCategory) {
    // Owned from the start, so the second brush offers Select and not Buy. No selection is stored,
    // so the first brush is still the selected one until the click.
    SettingsStore::Instance().SetInt("BrushStoreItem_Purchased_2", 1);
    MakeStore();
    Open();
    Click(store->_nextButton);
    ASSERT_TRUE(store->_selectButton->interactable());
    Click(store->_selectButton);

    EXPECT_EQ(Stored("BrushStoreItem_Selected_1"), 0);
    EXPECT_EQ(Stored("BrushStoreItem_Selected_2"), 1);
    EXPECT_EQ(Stored("BrushStoreItem_SelectedItem_"), 1);
    // The tape machines also have an item with id 1, so this would catch a deselect that went by
    // id across categories.
    EXPECT_EQ(Stored("TapeMachineStoreItem_Selected_1"), 1);
    EXPECT_EQ(Stored("TapeMachineStoreItem_SelectedItem_"), 0);
    EXPECT_FALSE(store->_selectButton->interactable());
}

TEST_F(StoreTest, BackAndStoreButtonsRaiseTheirEvents) {
    int backs = 0, opens = 0;
    // Both events are static, so the test subscribes without needing an instance and can do so
    // before the store exists.
    StoreUIController::OnClickBackButton.Add([&] { ++backs; });
    StoreButtonController::OnClickStoreButton.Add([&] { ++opens; });
    MakeStore();
    Open();
    SceneObject::Create("Store Button")->AddComponent<StoreButtonController>()->InvokeEvent();
    Click(store->_backButton);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(backs, 1);
}

// The coins spent and the item owned are written in the frame of the click,
// and the store commits a frame whole: a kill before the commit keeps
// neither, one after keeps both.
TEST_F(StoreTest, APurchaseReachesTheFileAsOneCommit) {
    TempFolder folder;
    const auto file = folder.path() / "settings.db";
    // The file is opened before the coins are given, so the starting balance of 250 is already in
    // it when the purchase begins.
    ASSERT_TRUE(SettingsStore::Instance().Open(file));
    GiveCoins(250);
    MakeStore();
    Open();
    Click(store->_nextButton);

    // Writes made from here on are held back until EndFrame. No engine frame is run in between, so
    // the test alone decides when the commit happens.
    SettingsStore::Instance().BeginFrame();
    Click(store->_buyButton);
    {
        // A second store on the same file sees just what has been committed, as a restarted game
        // would. It is limited to this block, so it is gone before the commit.
        SettingsStore killedBefore;
        ASSERT_TRUE(killedBefore.Open(file));
        EXPECT_EQ(killedBefore.GetInt("BrushStoreItem_Purchased_2"), 0);
        EXPECT_EQ(killedBefore.GetInt(GamePrefs::kGameCoinKey), 250);
        EXPECT_EQ(killedBefore.GetInt(GamePrefs::kCollectedCoinKey), 0);
    }
    SettingsStore::Instance().EndFrame();
    SettingsStore killedAfter;
    ASSERT_TRUE(killedAfter.Open(file));
    EXPECT_EQ(killedAfter.GetInt("BrushStoreItem_Purchased_2"), 1);
    EXPECT_EQ(killedAfter.GetInt("BrushStoreItem_Selected_2"), 1);
    // Checks the sum because the spend may still be pending: 250 with -250 and 0 with 0 both mean
    // that the coins are gone.
    EXPECT_EQ(killedAfter.GetInt(GamePrefs::kGameCoinKey) + killedAfter.GetInt(GamePrefs::kCollectedCoinKey), 0);
}

}  // namespace
