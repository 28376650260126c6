/*
 * Raises the static events of the shop, the store and the coin bale by hand and checks what the
 * map side shows or hides in answer; no shop or store is built. The listeners are mostly wired up
 * on an inactive object and then switched on, so their references are there when they start to
 * listen. Within a test the events come in pairs, one that hides and one that shows, and each step
 * starts from the state the step before it left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/unplaced/instantiate_based_loop.h"
#include "game/core/main_menu_ui.h"
#include "game/economy/money_spawner.h"
#include "game/economy/shop_manager.h"
#include "game/economy/store_button_controller.h"
#include "game/economy/store_ui_controller.h"
#include "game/map/map_controller.h"
#include "game/map/map_navigation.h"
#include "game/painting/light_controller.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/store/settings_store.h"

namespace {

// The map, its cursors and the lights answer the shop, the store and the
// coin bale while they are enabled.
class ShopHooksTest : public testing::Test {
protected:
    // The store is a single instance shared by the whole process, so values saved by an earlier
    // test would otherwise carry over into this one.
    void SetUp() override { SettingsStore::Instance().DeleteAll(); }
    // Declared before the engine and so destroyed after it: the capture is still there while the
    // engine shuts down.
    LogCapture log;
    Engine engine;
};

TEST_F(ShopHooksTest, TheLightsSwitchToTheGameLightsInTheShop) {
    SceneObject* o = SceneObject::Create("Lights");
    o->SetActive(false);
    auto* lights = o->AddComponent<LightController>();
    lights->_gameLight.Reset(SceneObject::Create("Game Light"));
    lights->_levelLight.Reset(SceneObject::Create("Level Light"));
    o->SetActive(true);
    ShopManager::OnEnterShop.Raise();
    EXPECT_TRUE(lights->_gameLight->activeSelf());
    EXPECT_FALSE(lights->_levelLight->activeSelf());
    ShopManager::OnExitShop.Raise();
    EXPECT_FALSE(lights->_gameLight->activeSelf());
    EXPECT_TRUE(lights->_levelLight->activeSelf());
    // The level light is on at this point. If the controller still listened after being switched
    // off, the next OnEnterShop would turn that light off and the last check would fail.
    o->SetActive(false);
    ShopManager::OnEnterShop.Raise();
    EXPECT_TRUE(lights->_levelLight->activeSelf()) << "a disabled controller does not answer";
}

TEST_F(ShopHooksTest, TheMapHidesWhileTheShopIsOpen) {
    SceneObject* map = SceneObject::Create("Map 1");
    SceneObject* o = SceneObject::Create("Map");
    o->SetActive(false);
    auto* controller = o->AddComponent<MapController>();
    controller->_maps.emplace_back(map);
    o->SetActive(true);
    // The controller chooses its current map from the one entry in _maps. That map must be showing
    // before the shop opens, or the hiding below would prove nothing.
    SceneObject* shown = controller->CurrentMap();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->activeSelf());
    ShopManager::OnEnterShop.Raise();
    EXPECT_FALSE(shown->activeSelf());
    ShopManager::OnExitShop.Raise();
    EXPECT_TRUE(shown->activeSelf());
}

TEST_F(ShopHooksTest, TheCursorsHideForTheShopAndTheStoreAndComeBackAfter) {
    auto* navigation = SceneObject::Create("Navigation")->AddComponent<MapNavigation>();
    engine.RunFrames(1, 1.f / 60.f);
    SceneObject* cursor = SceneObject::Create("Cursor");
    // The targets are replaced after a frame has run, so whatever the component does in its first
    // frame is done without this cursor.
    navigation->_targets = {Ref<SceneObject>(cursor)};
    struct Case {
        const char* event;
        std::function<void()> raise;
        bool shown;
    };
    // The cursor starts out active and the expected state flips with every row, so an event that
    // nobody answers fails its own row. The order matters: the second shop visit hides the cursor
    // again, so that the collected coins have something to bring back.
    const Case cases[] = {
        {"enter shop", [] { ShopManager::OnEnterShop.Raise(); }, false},
        {"exit shop", [] { ShopManager::OnExitShop.Raise(); }, true},
        {"store button", [] { StoreButtonController::OnClickStoreButton.Raise(); }, false},
        {"store back", [] { StoreUIController::OnClickBackButton.Raise(); }, true},
        {"enter shop again", [] { ShopManager::OnEnterShop.Raise(); }, false},
        {"all coins collected", [] { MoneySpawner::OnCollectedAllMoneys.Raise(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        c.raise();
        EXPECT_EQ(cursor->activeSelf(), c.shown);
    }
}

// The main menu keeps only its coins while the shop or the store is open.
TEST_F(ShopHooksTest, TheMainMenuHidesButItsCoinsForTheShopAndTheStore) {
    SceneObject* o = SceneObject::Create("Main Menu");
    o->SetActive(false);
    auto* menu = o->AddComponent<DF::Loader::MainMenuUI>();
    SceneObject* coins = SceneObject::Create("Coins", &o->transform());
    SceneObject* button = SceneObject::Create("Store Button", &o->transform());
    // Both children hang under the menu, but only this one is named as its money, which is what
    // spares it from being hidden.
    menu->_money.Reset(coins);
    o->SetActive(true);
    struct Case {
        const char* event;
        std::function<void()> raise;
        bool shown;
    };
    // As with the cursors, the button's state flips with every row while the coins stay on
    // throughout.
    const Case cases[] = {
        {"store button", [] { StoreButtonController::OnClickStoreButton.Raise(); }, false},
        {"store back", [] { StoreUIController::OnClickBackButton.Raise(); }, true},
        {"enter shop", [] { ShopManager::OnEnterShop.Raise(); }, false},
        {"exit shop", [] { ShopManager::OnExitShop.Raise(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        c.raise();
        EXPECT_EQ(button->activeSelf(), c.shown);
        EXPECT_TRUE(coins->activeSelf());
    }
    o->SetActive(false);
    StoreButtonController::OnClickStoreButton.Raise();
    // activeSelf is the button's own flag, which stays true under an inactive parent. It would
    // turn false only if the closed menu still handled the store event.
    EXPECT_TRUE(button->activeSelf()) << "a closed menu does not answer";
}

// The instantiate-based looper hides the level it created while the shop is open.
TEST_F(ShopHooksTest, TheCreatedLevelHidesWhileTheShopIsOpen) {
    SceneObject* o = SceneObject::Create("Loop");
    o->SetActive(false);
    auto* looper = o->AddComponent<DF::Looper::InstantiateBasedLoop>();
    SceneObject* level = SceneObject::Create("Level");
    // The level is handed over directly instead of being created by the loop, so the test needs no
    // level list; the looper hides whatever this reference holds.
    looper->_createdLevel.Reset(level);
    o->SetActive(true);
    ShopManager::OnEnterShop.Raise();
    EXPECT_FALSE(level->activeSelf());
    ShopManager::OnExitShop.Raise();
    EXPECT_TRUE(level->activeSelf());
}

}  // namespace
