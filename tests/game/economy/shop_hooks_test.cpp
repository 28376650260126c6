#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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
    void SetUp() override { SettingsStore::Instance().DeleteAll(); }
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
    navigation->_targets = {Ref<SceneObject>(cursor)};
    struct Case {
        const char* event;
        std::function<void()> raise;
        bool shown;
    };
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

}  // namespace
