/*
 * Builds the shop and the coin spawner through EconomyStage in a small scene with a main camera, a
 * camera brain and one virtual camera for the character. The fixture's camera manager goes into
 * BuildShop together with the camera type to return to. The tests then raise the zone event,
 * invoke button clicks and run frames, and read the outcome from active flags, camera priorities
 * and the buttons' corners on screen.
 */
#include <gtest/gtest.h>

#include "game/economy/economy_stage.h"
#include "game/economy/economy_test_scene.h"
#include "game/economy/money_spawner.h"
#include "game/economy/money_text_pool.h"
#include "game/economy/shop_manager.h"
#include "game/economy/shop_panel_controller.h"
#include "game/level/camera_manager.h"
#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"
#include "platform/render/screen.h"
#include "platform/render/virtual_camera.h"
#include "platform/scene/find.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

// The shop and the coin bale as the map's scene gets them from the
// economy's content: the shop zone opens the shop set on its own camera
// with a button over each stuff, and closing it gives the character's
// camera back.

namespace {

constexpr float kDt = 1.f / 60.f;

// Adds the cameras to the loop and coin display of the base fixture. Its two pointers refer to
// components of scene objects, so they are good only while those objects live.
class EconomyStageTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        auto* cameraObject = SceneObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<Camera>();
        cameraObject->AddComponent<CameraBrain>();
        auto* character = SceneObject::Create("Character Camera")->AddComponent<VirtualCamera>();
        character->transform().SetPosition({0.f, 10.f, -10.f});
        characterCamera = character;
        // The object sleeps while its list is filled, so the manager already has its camera when
        // it is switched on; only after that is the switch to the character's camera asked for.
        SceneObject* o = Inactive("Cameras");
        cameras = o->AddComponent<CameraManager>();
        cameras->_cameras = {{character, CameraType::CharacterCamera}};
        o->SetActive(true);
        cameras->SwitchToCamera(CameraType::CharacterCamera);
    }
    // Counts the buttons whose own active flag is set, because a hidden button can still be a
    // child of the content.
    static int LiveButtons(ShopManager* shop) {
        int n = 0;
        for (int i = 0; i < shop->_buttonsContent->childCount(); ++i)
            if (shop->_buttonsContent->GetChild(i)->sceneObject()->activeSelf()) ++n;
        return n;
    }

    CameraManager* cameras = nullptr;
    VirtualCamera* characterCamera = nullptr;
};

}  // namespace

TEST_F(EconomyStageTest, TheShopZoneOpensTheShopOnItsOwnCameraAndClosingGoesBack) {
    ShopManager* shop = EconomyStage::BuildShop(cameras, CameraType::CharacterCamera);
    ASSERT_NE(shop, nullptr);
    engine.RunFrames(2, kDt);
    ASSERT_FALSE(shop->_shop->activeSelf()) << "closed until the player comes";
    EXPECT_EQ(shop->_priceList, (std::vector<int>{100, 250, 500}));
    ASSERT_EQ(shop->_shopStuffs.size(), 6u);

    ShopPanelController::OnEnteredZone.Raise();
    engine.RunFrames(2, kDt);
    EXPECT_TRUE(shop->_shop->activeSelf());
    EXPECT_EQ(LiveButtons(shop), 6) << "a button over each stuff at level 0";
    // The character's camera has stepped back to 0; after closing, the same field must hold
    // kLivePriority again.
    EXPECT_EQ(characterCamera->Priority, 0);
    const Vec3 seen = Camera::main()->transform().position();
    EXPECT_LT(seen.z, EconomyStage::kShopZ + 1.f) << "the camera looks at the shop's set";
    // Each button floats over its stuff, inside the screen.
    for (int i = 0; i < shop->_buttonsContent->childCount(); ++i) {
        auto* button = shop->_buttonsContent->GetChild(i)->sceneObject()->GetComponent<ShopStuffButton>();
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(button->Stuff()->_stuffName);
        // Where the UI draws it, once laid out: just above its stuff's foot.
        const auto corners = button->sceneObject()->GetComponent<RectTransform>()->GetWorldCorners();
        // Opposite corners average to the centre: (100, 40) and (180, 80) give (140, 60).
        const Vec3 at = (corners[0] + corners[2]) * 0.5f;
        const Vec3 stuff = Camera::main()->WorldToScreenPoint(button->Stuff()->UpgradeButtonReferance()->position());
        EXPECT_NEAR(at.x, stuff.x, 1.f);
        // The button's lower edge has to lie above the anchor by less than 100: for an anchor at y
        // 300 that is between 300 and 400, both ends excluded.
        EXPECT_GT(corners[0].y, stuff.y);
        EXPECT_LT(corners[0].y, stuff.y + 100.f);
        EXPECT_GT(at.x, 0.f);
        EXPECT_GT(at.y, 0.f);
        EXPECT_LT(at.x, Screen::width());
        EXPECT_LT(at.y, Screen::height());
    }

    // A tap previews the stuff and prices its upgrade.
    auto* first = shop->_buttonsContent->GetChild(0)->sceneObject()->GetComponent<Button>();
    // The click event is invoked directly, so no pointer input takes part. No frame runs before
    // the checks below either, so the handler must hide the other buttons and set the price on the
    // spot.
    first->onClick.Invoke();
    EXPECT_EQ(LiveButtons(shop), 1);
    EXPECT_TRUE(shop->_upgradeButton->sceneObject()->activeSelf());
    // The stuff is still at level 0, so its upgrade costs the first entry of the price list, 100.
    EXPECT_EQ(shop->_upgradeButton->transform().GetChild(0)->sceneObject()->GetComponent<Text>()->text(), "$ 100");

    shop->_backButton->onClick.Invoke();
    engine.RunFrames(2, kDt);
    EXPECT_FALSE(shop->_shop->activeSelf());
    EXPECT_EQ(characterCamera->Priority, CameraManager::kLivePriority) << "the character's camera is live again";
    // The fixture put the character's camera at z -10, so the main camera must be all the way back
    // and not part of the way there.
    EXPECT_NEAR(Camera::main()->transform().position().z, -10.f, 1e-3f);
}

TEST_F(EconomyStageTest, TheCoinBaleHasTwelveCoinsAndItsLabels) {
    MoneySpawner* spawner = EconomyStage::BuildMoney();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->_moneyCount, MoneySpawner::kCoinsPerBale);
    // BuildMoney returns only the spawner, so the label pool has to be found in the scene.
    auto* pool = FindObjectOfType<MoneyTextPool>();
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(pool->_objectToPool);
    EXPECT_NE(EconomyStage::BuildMoney()->_moneyBaleTemplate, nullptr) << "a second scene shares the bale";
}
