#include "boot_test_fixture.h"

#include "game/boot/store_layout.h"
#include "game/core/game_prefs.h"
#include "game/economy/store_stage.h"
#include "game/economy/store_ui_controller.h"
#include "game/painting/brush_controller.h"
#include "game/tool_rigs/rig_layout.h"
#include "platform/ui/button.h"

// The store from the main menu, as a player meets it: the store button
// hides the menu but its coins, the screen shows one item at a time turning
// on its stand, buys with coins and selects, and the back button brings the
// menu back. What is bought is the brush of the next level.

namespace {

namespace S = StoreLayout;

class BootStore : public BootTest {
protected:
    void OpenStore() {
        StartGame();
        Run(kBootTime);
        ASSERT_TRUE(Shown("Main Menu"));
        Tap(S::kStoreButtonPoint);
        ASSERT_TRUE(Shown("Store Screen")) << "the store button opens the store";
        store = Find("Store Screen")->GetComponent<StoreUIController>();
        ASSERT_NE(store, nullptr);
    }
    // The name of the item template the display spot shows a copy of.
    std::string OnDisplay() const {
        StoreItem* item = store->CurrentItem();
        return item ? item->sceneObject()->name() : "<nothing>";
    }
    bool Interactable(const Ref<Button>& button) const { return button && button->IsInteractable(); }
    static int Stored(const std::string& key) { return SettingsStore::Instance().GetInt(key); }

    StoreUIController* store = nullptr;
};

}  // namespace

TEST_F(BootStore, TheStoreButtonSwapsTheMainMenuForTheStore) {
    OpenStore();
    EXPECT_TRUE(Shown("Coin Area")) << "the balance stays in view";
    EXPECT_FALSE(Shown("Settings Button"));
    EXPECT_FALSE(Shown("Store Button"));
    EXPECT_TRUE(Shown("Store Stage")) << "the stand is up with the screen";
    EXPECT_EQ(OnDisplay(), "Store/BrushStoreItem_1");

    // The item turns on its stand.
    const float before = Find("Store Screen")->GetComponent<StoreStage>()->Angle();
    Run(0.5f);
    EXPECT_NE(Find("Store Screen")->GetComponent<StoreStage>()->Angle(), before);

    Tap(S::kBackButtonPoint);
    EXPECT_FALSE(Shown("Store Screen"));
    EXPECT_FALSE(Shown("Store Stage"));
    EXPECT_TRUE(Shown("Settings Button")) << "the main menu is back";
    EXPECT_TRUE(Shown("Store Button"));
}

TEST_F(BootStore, AFreshStartOwnsAndSelectsTheFirstOfEachCategory) {
    OpenStore();
    EXPECT_EQ(Stored("BrushStoreItem_Purchased_1"), 1);
    EXPECT_EQ(Stored("BrushStoreItem_Selected_1"), 1);
    EXPECT_EQ(Stored("TapeMachineStoreItem_Purchased_1"), 1);
    EXPECT_EQ(Stored("TapeMachineStoreItem_Selected_1"), 1);
    EXPECT_EQ(Stored("Coin-DF"), 0) << "for free";
    EXPECT_TRUE(Shown("Store Select Button"));
    EXPECT_FALSE(Shown("Store Buy Button"));
    EXPECT_FALSE(Interactable(store->_selectButton)) << "already the one in use";
    EXPECT_EQ(TextOf("Store Select Button", "Store Select Button Label"), "In use");
    EXPECT_FALSE(Shown("Store Lock"));
}

TEST_F(BootStore, NextShowsThePriceAndBuysWithExactlyEnoughCoins) {
    DF::Core::GamePrefs::SetGameCoin(249);
    OpenStore();
    Tap(S::kNextPoint);
    EXPECT_EQ(OnDisplay(), "Store/BrushStoreItem_2");
    EXPECT_TRUE(Shown("Store Buy Button"));
    EXPECT_TRUE(Shown("Store Lock"));
    EXPECT_EQ(TextOf("Store Buy Button", "Store Buy Button Label"), "$250");
    EXPECT_FALSE(Interactable(store->_buyButton)) << "one coin short";
    Tap(S::kActionPoint);
    EXPECT_EQ(Stored("BrushStoreItem_Purchased_2"), 0);

    // One coin more, and the item shown again: now it can be bought.
    DF::Core::GamePrefs::SetGameCoin(250);
    Tap(S::kPreviousPoint);
    Tap(S::kNextPoint);
    ASSERT_TRUE(Interactable(store->_buyButton));
    Tap(S::kActionPoint);
    EXPECT_EQ(Stored("BrushStoreItem_Purchased_2"), 1);
    EXPECT_EQ(Stored("BrushStoreItem_Selected_2"), 1) << "a purchase selects the item";
    EXPECT_EQ(Stored("BrushStoreItem_Selected_1"), 0);
    EXPECT_EQ(Stored("BrushStoreItem_SelectedItem_"), 1);
    EXPECT_EQ(Stored("TapeMachineStoreItem_Selected_1"), 1) << "the other category keeps its choice";
    EXPECT_EQ(Stored("Coin-DF"), 0) << "the price is paid";
    EXPECT_TRUE(Shown("Store Select Button"));
    EXPECT_FALSE(Interactable(store->_selectButton));

    // The first brush is owned, no longer in use: it can be chosen again.
    Tap(S::kPreviousPoint);
    EXPECT_EQ(TextOf("Store Select Button", "Store Select Button Label"), "Select");
    ASSERT_TRUE(Interactable(store->_selectButton));
    Tap(S::kActionPoint);
    EXPECT_EQ(Stored("BrushStoreItem_Selected_1"), 1);
    EXPECT_EQ(Stored("BrushStoreItem_Selected_2"), 0);
    EXPECT_EQ(Stored("BrushStoreItem_SelectedItem_"), 0);
    EXPECT_EQ(TextOf("Store Select Button", "Store Select Button Label"), "In use");
}

TEST_F(BootStore, TheTabsWrapEachCategoryOnItsOwn) {
    OpenStore();
    Tap(S::kPreviousPoint);
    EXPECT_EQ(OnDisplay(), "Store/BrushStoreItem_3") << "previous on the first shows the last";
    Tap(S::kNextPoint);
    EXPECT_EQ(OnDisplay(), "Store/BrushStoreItem_1") << "next on the last shows the first";
    Tap(S::kTapeMachineTabPoint);
    EXPECT_EQ(OnDisplay(), "Store/TapeMachineStoreItem_1");
    Tap(S::kNextPoint);
    EXPECT_EQ(OnDisplay(), "Store/TapeMachineStoreItem_2");
    EXPECT_EQ(TextOf("Store Buy Button", "Store Buy Button Label"), "$300");
    Tap(S::kBrushTabPoint);
    EXPECT_EQ(OnDisplay(), "Store/BrushStoreItem_1");
    EXPECT_EQ(Find("Store Outline")->transform().parent(), &store->Contents()[0].contentButton->transform())
        << "the highlight is under the chosen tab";
}

TEST_F(BootStore, TheBoughtBrushIsTheOneInTheNextLevel) {
    DF::Core::GamePrefs::SetGameCoin(300);
    OpenStore();
    Tap(S::kNextPoint);
    Tap(S::kActionPoint);
    ASSERT_EQ(Stored("BrushStoreItem_Selected_2"), 1);
    Tap(S::kBackButtonPoint);
    Tap(BootLayout::kStartButtonPoint);
    Run(7.f);  // the marker's flight, then the wall
    // The level opens in taping: the tape button, tapped, takes the brush out.
    Tap(RigLayout::ScriptPoint(RigLayout::kMenuTape));
    Run(0.5f);
    // The played level's, not a template's: the one that is on.
    auto* controller = FindObjectOfType<BrushController>();
    ASSERT_NE(controller, nullptr) << "the level started";
    ASSERT_EQ(controller->_brushModel->transform().childCount(), 1);
    EXPECT_EQ(controller->_brushModel->transform().GetChild(0)->sceneObject()->name(), "Store/BrushStoreItem_2 Model");
}
