#include <gtest/gtest.h>

#include "../map/map_test_scene.h"
#include "game/economy/shop_panel_controller.h"
#include "platform/physics/box_collider.h"

namespace {

// The shop zone on the map: the character standing in it for the ring's
// 1.3 s opens the shop once; the ring is ready again for the next visit.
class ShopPanelTest : public MapTestScene {
protected:
    ShopPanelController* MakeShopZone() {
        auto* o = SceneObject::Create("Shop Zone");
        o->SetActive(false);
        o->transform().SetPosition({0.f, 0.f, 0.f});
        auto* box = o->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = Vec3(2.f);
        auto* panel = o->AddComponent<ShopPanelController>();
        panel->_fill.Reset(MakeRing(&o->transform()));
        o->SetActive(true);
        ShopPanelController::OnEnteredZone.Add([this] { ++entered; });
        return panel;
    }
    int entered = 0;
};

TEST_F(ShopPanelTest, StandingInTheZoneOpensTheShopOnceAndResetsTheRing) {
    ShopPanelController* panel = MakeShopZone();
    MakePlayer({10.f, 0.f, 10.f});
    Run(0.1f);
    player->transform().SetPosition({0.f, 0.f, 0.f});
    Run(1.2f);
    EXPECT_EQ(entered, 0) << "the ring has not filled yet";
    EXPECT_TRUE(panel->IsFilling());
    Run(0.2f);
    EXPECT_EQ(entered, 1);
    EXPECT_FALSE(panel->IsFilling());
    EXPECT_FLOAT_EQ(Arc(panel), 360.f);
    Run(2.f);
    EXPECT_EQ(entered, 1) << "staying does not open it again";

    player->transform().SetPosition({10.f, 0.f, 10.f});
    Run(0.1f);
    player->transform().SetPosition({0.f, 0.f, 0.f});
    Run(1.4f);
    EXPECT_EQ(entered, 2) << "a new visit opens it again";
}

// The map hides while the shop is open and shows again when it closes; a
// player still standing in the zone then is not taken back into the shop.
TEST_F(ShopPanelTest, TheMapShowingAgainDoesNotReopenTheShop) {
    ShopPanelController* panel = MakeShopZone();
    MakePlayer({0.f, 0.f, 0.f});
    Run(1.5f);
    ASSERT_EQ(entered, 1);
    panel->sceneObject()->SetActive(false);  // the shop opens: the map hides
    Run(0.5f);
    panel->sceneObject()->SetActive(true);   // and closes: the map is back
    Run(2.f);
    EXPECT_EQ(entered, 1);
    EXPECT_FALSE(panel->IsFilling());

    player->transform().SetPosition({10.f, 0.f, 10.f});
    Run(0.1f);
    player->transform().SetPosition({0.f, 0.f, 0.f});
    Run(1.4f);
    EXPECT_EQ(entered, 2) << "walking out and in again opens it";
}

TEST_F(ShopPanelTest, LeavingEarlyOpensNothing) {
    ShopPanelController* panel = MakeShopZone();
    MakePlayer({0.f, 0.f, 0.f});
    Run(0.8f);
    player->transform().SetPosition({10.f, 0.f, 10.f});
    Run(1.f);
    EXPECT_EQ(entered, 0);
    EXPECT_FLOAT_EQ(Arc(panel), 360.f);
}

}  // namespace
