#include "game/economy/economy_preview.h"

#include "game/economy/economy_templates.h"
#include "game/economy/money_spawner.h"
#include "game/economy/money_text_pool.h"
#include "game/economy/shop_stuff.h"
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
#include "platform/render/world_text.h"
#include "platform/scene/scene_json.h"

namespace {

constexpr float kRate = 87.5f;
constexpr int kEarning = 120;

// The spawner of a level won at a fixed rate: the preview plays no level.
class PreviewMoneySpawner : public MoneySpawner {
protected:
    float SuccessRate() const override { return kRate; }
    LevelEndStatus EndStatus() const override { return LevelEndStatus::Win; }
};

// Runs the preview's timeline: the shop's first stuff previews its next
// look at once, and a second later the map greets the player with coins.
class EconomyPreviewTimeline : public Component {
public:
    Ref<ShopStuff> _stuff;
    Ref<LevelSettings> _level;
    Ref<Transform> _panel;

protected:
    void Start() override { StartRoutine(Run()); }
    void OnEnable() override { MoneySpawner::OnCollectedAllMoneys.Add(this, &EconomyPreviewTimeline::AllCollected); }
    void OnDisable() override { MoneySpawner::OnCollectedAllMoneys.Remove(this, &EconomyPreviewTimeline::AllCollected); }

private:
    void AllCollected() { Log::Info("Economy preview: all twelve coins collected."); }

    Routine Run() {
        if (_stuff) _stuff->ShowPreview(true);
        co_await WaitSeconds{1.f};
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
    cameraObject->transform().SetPosition({0.f, 13.f, -20.f});
    cameraObject->transform().SetEulerAngles({33.f, 0.f, 0.f});
    cameraObject->AddComponent<Camera>();

    auto store = StoreFileReader::Load();
    auto shop = ShopFileReader::Load();
    auto baleFile = CoinBaleFileReader::Load();
    if (!store || !shop || !baleFile) {
        Log::Error("Economy preview: a content file cannot be read; the stage stays empty.");
        return;
    }

    // The tool models, brushes on the left, tape machines on the right.
    auto items = EconomyTemplates::BuildStoreItems(*store);
    auto display = [](StoreItem* item, float x, float scale) {
        SceneObject* model = Instantiate(item->TargetModel());
        model->transform().SetPosition({x, 0.3f, -4.f});
        model->transform().SetLocalScale(Vec3(scale));
        model->transform().SetEulerAngles({0.f, 180.f, 0.f});
    };
    for (size_t i = 0; i < items.brushes.size(); ++i) display(items.brushes[i], -4.2f + 1.3f * i, 0.9f);
    for (size_t i = 0; i < items.tapeMachines.size(); ++i) display(items.tapeMachines[i], 1.2f + 1.4f * i, 1.f);

    auto set = EconomyTemplates::BuildShopSet(*shop);
    set.root->transform().SetPosition({0.f, 0.f, 2.f});

    SceneObject* player = BuildMapCharacter({2.5f, 0.02f, -6.5f});
    (void)player;
    SceneObject* panel = SceneObject::Create("Level Panel");
    panel->transform().SetPosition({-2.5f, 0.f, -6.5f});
    SceneObject* level = SceneObject::Create("Level");
    level->SetActive(false);
    auto* settings = level->AddComponent<LevelSettings>();
    settings->_earning = kEarning;

    SceneObject* label = TemplateLibrary::Current().Add("Economy/Money Text", SceneObject::Create("Money Text"));
    auto* text = label->AddComponent<WorldText>();
    text->fontSize = 48.f;
    text->characterSize = 0.02f;
    text->color = Color(1.f, 0.84f, 0.35f, 1.f);
    SceneObject* poolObject = SceneObject::Create("Money Texts");
    poolObject->SetActive(false);
    poolObject->AddComponent<MoneyTextPool>()->_objectToPool.Reset(text);
    poolObject->SetActive(true);

    SceneObject* spawnerObject = SceneObject::Create("Money Spawner");
    spawnerObject->SetActive(false);
    spawnerObject->AddComponent<PreviewMoneySpawner>()->_moneyBaleTemplate.Reset(EconomyTemplates::BuildCoinBale(*baleFile));
    spawnerObject->SetActive(true);

    auto* timeline = SceneObject::Create("Timeline")->AddComponent<EconomyPreviewTimeline>();
    if (!set.stuffs.empty()) timeline->_stuff.Reset(set.stuffs.front());
    timeline->_level.Reset(settings);
    timeline->_panel.Reset(&panel->transform());
}
