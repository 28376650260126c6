/*
 * Sets up a stage with no played level and runs a fixed timeline over it, to show the shop and the
 * coin bale working together. BuildEconomyPreview makes the cameras first, then the shop and the
 * bale, then the level, panel and spawner. The timeline drives them through the shop's own methods
 * and static events, and hears back through the spawner's collected event, which it logs.
 */
#include "game/economy/economy_preview.h"

#include "game/economy/economy_stage.h"
#include "game/economy/money_spawner.h"
#include "game/economy/shop_manager.h"
#include "game/economy/shop_panel_controller.h"
#include "game/economy/shop_stuff_button.h"
#include "game/level/camera_manager.h"
#include "game/level/level_loader.h"
#include "game/level/level_settings.h"
#include "game/map/map_character_builder.h"
#include "game/map/map_controller.h"
#include "platform/log/log.h"
#include "platform/loop/routine.h"
#include "platform/object/component_registry.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"
#include "platform/render/virtual_camera.h"

namespace {

// In percent. The timeline's log casts it to int, so 87.5 is printed as 87, while SuccessRate
// returns the full value.
constexpr float kRate = 87.5f;
constexpr int kEarning = 120;

// The spawner of a level won at a fixed rate: the preview plays no level.
class PreviewMoneySpawner : public MoneySpawner {
protected:
    float SuccessRate() const override { return kRate; }
    LevelEndStatus EndStatus() const override { return LevelEndStatus::Win; }
};

// Runs the preview's timeline: the shop opens and its first stuff previews
// its next look; the shop closes, and the map greets the player with coins.
class EconomyPreviewTimeline : public Component {
public:
    Ref<ShopManager> _shop;
    Ref<LevelSettings> _level;
    Ref<Transform> _panel;

protected:
    void Start() override { StartRoutine(Run()); }
    // The event is static and outlives this component, so the listener added here has to be
    // removed in OnDisable, or it would be called on a component that is gone.
    void OnEnable() override { MoneySpawner::OnCollectedAllMoneys.Add(this, &EconomyPreviewTimeline::AllCollected); }
    void OnDisable() override { MoneySpawner::OnCollectedAllMoneys.Remove(this, &EconomyPreviewTimeline::AllCollected); }

private:
    void AllCollected() { Log::Info("Economy preview: all twelve coins collected."); }

    // The waits add up: the shop opens at about 0.1 s, the button is clicked at 0.3 s, the shop
    // closes at 1.3 s and the map opens at 1.4 s.
    Routine Run() {
        // Once the camera has settled: a button is placed where the camera
        // sees its stuff when the shop opens.
        co_await WaitSeconds{0.1f};
        ShopPanelController::OnEnteredZone.Raise();
        co_await WaitSeconds{0.2f};
        // With no shop or no buttons the click is skipped and the timeline still goes on to the
        // coins.
        if (_shop && _shop->_buttonsContent && _shop->_buttonsContent->childCount() > 0)
            if (auto* button = _shop->_buttonsContent->GetChild(0)->sceneObject()->GetComponent<ShopStuffButton>())
                button->OnClickButton();
        co_await WaitSeconds{1.f};
        if (_shop) _shop->CloseShop();
        co_await WaitSeconds{0.1f};
        // The level and its panel are announced before the map opens, so a listener to the opening
        // can already know both.
        LevelLoader::OnLoadedLevel.Raise(LevelLoader::DTO{_level, _panel});
        MapController::OnOpeningMap.Raise();
        Log::Info("Economy preview: a bale of coins for " + std::to_string(kEarning) + " at " +
                  std::to_string(static_cast<int>(kRate)) + " % flies to the character.");
    }
};

}  // namespace

REGISTER_COMPONENT(PreviewMoneySpawner);
REGISTER_COMPONENT(EconomyPreviewTimeline);

void BuildEconomyPreview(Scene&) {
    auto* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<CameraBrain>();
    // The map's stand-in: a camera over the character and the level panel.
    auto* standIn = SceneObject::Create("Map Camera")->AddComponent<VirtualCamera>();
    standIn->transform().SetPosition({0.f, 9.f, -16.f});
    standIn->transform().SetEulerAngles({35.f, 0.f, 0.f});
    SceneObject* camerasObject = SceneObject::Create("Cameras");
    // Inactive until the camera list is filled, so the manager first becomes active with its
    // camera in place.
    camerasObject->SetActive(false);
    auto* cameras = camerasObject->AddComponent<CameraManager>();
    cameras->_cameras = {{standIn, CameraType::CharacterCamera}};
    camerasObject->SetActive(true);
    cameras->SwitchToCamera(CameraType::CharacterCamera);

    // The camera manager must exist by now, because the shop adds its own camera to it. Shop and
    // bale are both tried before the check, so one run logs the errors of both files.
    ShopManager* shop = EconomyStage::BuildShop(cameras, CameraType::CharacterCamera);
    SceneObject* bale = EconomyStage::CoinBale();
    if (!shop || !bale) {
        Log::Error("Economy preview: a content file cannot be read; the stage stays empty.");
        return;
    }

    BuildMapCharacter({2.5f, 0.02f, -6.5f});
    SceneObject* panel = SceneObject::Create("Level Panel");
    panel->transform().SetPosition({-2.5f, 0.f, -6.5f});
    SceneObject* level = SceneObject::Create("Level");
    // Stays inactive: the level only carries the earning for the timeline's event.
    level->SetActive(false);
    auto* settings = level->AddComponent<LevelSettings>();
    settings->_earning = kEarning;

    EconomyStage::BuildMoneyTexts();
    SceneObject* spawnerObject = SceneObject::Create("Money Spawner");
    spawnerObject->SetActive(false);
    // Built by hand instead of with EconomyStage::BuildMoney, which would add a plain MoneySpawner
    // without the fixed rate.
    spawnerObject->AddComponent<PreviewMoneySpawner>()->_moneyBaleTemplate.Reset(bale);
    spawnerObject->SetActive(true);

    auto* timeline = SceneObject::Create("Timeline")->AddComponent<EconomyPreviewTimeline>();
    // Run reads these only after its first waits, so filling them after AddComponent is early
    // enough.
    timeline->_shop.Reset(shop);
    timeline->_level.Reset(settings);
    timeline->_panel.Reset(&panel->transform());
}
