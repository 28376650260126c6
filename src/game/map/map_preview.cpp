#include "game/map/map_preview.h"

#include <map>
#include <string>

#include "game/accuracy/accuracy_calculator_manager.h"
#include "game/accuracy/level_end_status.h"
#include "game/boot/boot_ui.h"
#include "game/economy/inventory_data.h"
#include "game/economy/inventory_manager.h"
#include "game/level/camera_manager.h"
#include "game/level/operation_manager.h"
#include "game/level/transitions_controller.h"
#include "game/map/level_popup_builder.h"
#include "game/level/level_loader.h"
#include "game/level/level_settings.h"
#include "game/level/level_timers.h"
#include "game/map/map_character_builder.h"
#include "game/map/map_builder.h"
#include "game/map/map_controller.h"
#include "game/map/map_navigation.h"
#include "game/map/map_panel_controller.h"
#include "platform/input/joystick.h"
#include "platform/log/log.h"
#include "platform/object/scene_object.h"
#include "platform/object/asset.h"
#include "platform/paint/paintable_texture.h"
#include "platform/scene/find.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/render/texture_io.h"
#include "platform/scene/content_paths.h"
#include "platform/ui/canvas.h"
#include "platform/render/camera_brain.h"
#include "platform/render/virtual_camera.h"
#include "platform/scene/scene_json.h"

namespace {

// Says in the log what the map does, so a headless run of the preview reads
// as what a player would have seen.
class MapPreviewJournal : public Component {
protected:
    void OnEnable() override {
        LevelLoader::OnEnteredZone.Add(this, &MapPreviewJournal::Entered);
        LevelLoader::OnLoadedLevel.Add(this, &MapPreviewJournal::Loaded);
        MapController::OnOpenedMap.Add(this, &MapPreviewJournal::Back);
        MapController::OnLoadedNextMap.Add(this, &MapPreviewJournal::NextMap);
        MapPanelController::OnShowedAnimation.Add(this, &MapPreviewJournal::Show);
    }
    // The same five pairs as in OnEnable; the events are static, so they would otherwise keep
    // calling a journal that is gone.
    void OnDisable() override {
        LevelLoader::OnEnteredZone.Remove(this, &MapPreviewJournal::Entered);
        LevelLoader::OnLoadedLevel.Remove(this, &MapPreviewJournal::Loaded);
        MapController::OnOpenedMap.Remove(this, &MapPreviewJournal::Back);
        MapController::OnLoadedNextMap.Remove(this, &MapPreviewJournal::NextMap);
        MapPanelController::OnShowedAnimation.Remove(this, &MapPreviewJournal::Show);
    }

private:
    // A stand-in level has nothing to play: a second after it starts its wall
    // is painted as its picture asks, it is scored, and it ends.
    void Loaded(const LevelLoader::DTO& dto) {
        Log::Info("Map preview: " + (dto.levelSettings ? dto.levelSettings->sceneObject()->name() : "?") +
                  " started; the stand-in ends in " + std::to_string(static_cast<int>(kStandInSeconds)) + " s");
        StartRoutine(EndStandIn(dto.levelSettings));
    }
    // Takes the Ref by value because the routine goes on after Loaded has returned, when a
    // reference into its dto might no longer hold. It is tested again after the wait, since the
    // level can go in the meantime.
    Routine EndStandIn(Ref<LevelSettings> level) {
        co_await WaitSeconds{kStandInSeconds};
        if (level) PaintAsPictured(*level);
        if (auto* accuracy = FindObjectOfType<AccuracyCalculatorManager>()) {
            // The order counts: the wall is painted first, the calculators then read it, and only
            // after that is LevelEndStatus asked for the result.
            accuracy->ReadCalculators();
            Log::Info("Map preview: " + (level ? level->sceneObject()->name() : std::string("?")) + " " +
                      (accuracy->LevelEndStatus() == LevelEndStatus::Win ? "won" : "lost"));
        }
        OperationManager::OnFinishedOperations.Raise();
    }
    // The scored block is the wall's top-left corner, as big as the picture.
    static void PaintAsPictured(LevelSettings& level) {
        Sprite* sprite = level.LevelSprite();
        Texture* picture = sprite ? sprite->texture.get() : nullptr;
        auto* wall = level.sceneObject()->GetComponentInChildren<PaintableTexture>();
        if (!picture || !wall) return;
        Texture* paint = wall->texture();
        // Rows count from the bottom, so the top-left block starts where the picture's height is
        // left above it: a wall 512 high and a picture 128 high give top = 384, and rows 384 to
        // 511 are painted. Columns past the wall's right edge are dropped.
        const int top = paint->height() - picture->height();
        for (int y = 0; y < picture->height() && top + y >= 0; ++y)
            for (int x = 0; x < picture->width() && x < paint->width(); ++x) paint->SetPixel(x, top + y, picture->GetPixel(x, y));
    }
    void Back() { Log::Info("Map preview: back on the map"); }
    void NextMap() { Log::Info("Map preview: map " + std::to_string(MapController::MapIndex()) + " is shown"); }
    static constexpr float kStandInSeconds = 1.f;

    void Entered(const LevelLoader::DTO& dto) {
        Log::Info("Map preview: the zone of " + (dto.levelSettings ? dto.levelSettings->sceneObject()->name() : "?") +
                  " is entered");
    }
    void Show(bool starts) { Log::Info(starts ? "Map preview: the next-map show starts" : "Map preview: the next-map show ends"); }
};

struct NamedColour {
    const char* name;
    Color color;
};
// The level source picks from this table with % 4, so a colour added or taken away means changing
// that number too.
const NamedColour kColours[] = {{"Rose", {0.93f, 0.62f, 0.66f, 1.f}},
                                {"Sky", {0.58f, 0.76f, 0.95f, 1.f}},
                                {"Mint", {0.60f, 0.88f, 0.74f, 1.f}},
                                {"Butter", {0.98f, 0.90f, 0.58f, 1.f}}};

Sprite* LevelPicture() {
    auto& assets = AssetLibrary::Current();
    // A later call finds the sprite under its name and does not load the file again.
    if (auto* s = assets.Find<Sprite>("MapPreview/Picture")) return s;
    const auto file = ContentPaths::Find("levels/level1_reference.png");
    std::unique_ptr<Texture> loaded = file.empty() ? nullptr : LoadPng(file.string());
    // A file that is not found and one that does not load both end here. The levels then have no
    // picture, and PaintAsPictured leaves their walls alone.
    if (!loaded) return nullptr;
    // Read before the move below, which leaves loaded empty.
    const float w = static_cast<float>(loaded->width()), h = static_cast<float>(loaded->height());
    Texture* texture = assets.Add("MapPreview/Picture.png", std::move(loaded));
    return assets.Create<Sprite>("MapPreview/Picture", texture, Vec4(0.f, 0.f, w, h));
}

// The cover the level loads and the way back happen behind.
void Transitions(Transform* canvas) {
    SceneObject* layer = BootUi::Stretch("Transitions", canvas);
    // Switched off until its fields are filled, so the component does not come alive with empty
    // image references.
    layer->SetActive(false);
    auto* transitions = layer->AddComponent<TransitionsController>();
    const Color cover{0.98f, 0.86f, 0.78f, 1.f};
    transitions->_closeImageLeft.Reset(BootUi::Panel("Left", &layer->transform(), BootUi::kCentre, {0.f, 0.f}, {1080.f, 1920.f}, cover));
    transitions->_closeImageRight.Reset(BootUi::Panel("Right", &layer->transform(), BootUi::kCentre, {0.f, 0.f}, {1080.f, 1920.f}, cover));
    transitions->_logo.Reset(BootUi::Panel("Logo", &layer->transform(), BootUi::kCentre, {0.f, 0.f}, {260.f, 260.f},
                                           Color(0.45f, 0.6f, 0.95f, 1.f)));
    transitions->_effectTime = 0.4f;
    layer->SetActive(true);
}

const Vec3 kPlayerStart{0.f, 0.02f, -11.f};

}  // namespace

void BuildMapPreview(Scene&) {
    auto* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition(kPlayerStart + MapCharacterBuild::kCameraOffset);
    cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<CameraBrain>();

    SceneObject::Create("LevelTimers")->AddComponent<LevelTimers>();
    // Made ahead of the map controller, so the journal is already listening when the map appears.
    SceneObject::Create("Journal")->AddComponent<MapPreviewJournal>();
    SceneObject::Create("Joystick")->AddComponent<Joystick>();
    SceneObject* player = BuildMapCharacter(kPlayerStart);

    // Follows the player's transform, so the character has to exist first.
    VirtualCamera* characterCamera = BuildCharacterCamera(player->transform());
    auto* camerasObject = SceneObject::Create("Cameras");
    // The list of cameras is filled while the object is off; SwitchToCamera comes last because it
    // needs both the list and a live manager.
    camerasObject->SetActive(false);
    auto* cameras = camerasObject->AddComponent<CameraManager>();
    cameras->_cameras = {{characterCamera, CameraType::CharacterCamera}};
    camerasObject->SetActive(true);
    cameras->SwitchToCamera(CameraType::CharacterCamera);

    SceneObject::Create("Accuracy")->AddComponent<AccuracyCalculatorManager>();
    auto* inventory = SceneObject::Create("Inventory");
    inventory->AddComponent<InventoryManager>();
    auto* canvasObject = SceneObject::Create("Map Canvas");
    canvasObject->AddComponent<Canvas>();
    SceneObject* mapUi = BootUi::Stretch("Map UI", &canvasObject->transform());
    BuildLevelPopup(&canvasObject->transform(), mapUi);
    Transitions(&canvasObject->transform());

    // Stand-in levels: the first level's picture, an earning and a few
    // colours, enough for the zones, the popup and the way back.
    Sprite* picture = LevelPicture();
    std::map<std::string, LevelSettings*> levels;
    auto source = [&levels, picture](const std::string& file) -> LevelSettings* {
        // The lookup already adds the entry, so levels.size() below counts the new level too and n
        // starts at 1. A std::map keeps the reference valid as entries are added.
        auto& slot = levels[file];
        if (!slot) {
            auto* tree = TemplateLibrary::Current().Add("MapPreview/" + file, SceneObject::Create(file));
            slot = tree->AddComponent<LevelSettings>();
            SceneObject::Create("Wall", &tree->transform())->AddComponent<PaintableTexture>();
            const int n = static_cast<int>(levels.size());
            slot->_earning = 100 + 50 * n;
            slot->_levelSprite.Reset(picture);
            // The first level has n = 1: it earns 150 and asks for 1 + 1 % 3 = 2 colours, Sky and
            // Mint. The second earns 200 and asks for three, Mint, Butter and, wrapping round,
            // Rose. The third earns 250 and asks for Butter alone.
            for (int i = 0; i < 1 + n % 3; ++i) {
                auto colour = std::make_shared<InventoryColorData>();
                colour->name = kColours[(n + i) % 4].name;
                colour->color = kColours[(n + i) % 4].color;
                slot->_requiredItems.push_back(colour);
            }
        }
        return slot;
    };
    // Load gives nothing if any part of the file is wrong. The map then stays null, _maps stays
    // empty, and the rest of the scene is still set up.
    auto file = MapFileReader::Load(kMapPreviewMapName);
    SceneObject* map = nullptr;
    if (file) {
        for (auto& zone : file->zones) zone.firstHouse = false;  // the preview shows the map, not the first level
        map = MapBuilder::Build(*file, source);
    }
    auto* controllerObject = SceneObject::Create("Map");
    // The controller instantiates its map as it is created, so _maps must be filled before the
    // object is switched on.
    controllerObject->SetActive(false);
    auto* controller = controllerObject->AddComponent<MapController>();
    if (map) controller->_maps.emplace_back(map);
    controllerObject->SetActive(true);
    // Its Start collects the cursors on the first frame, by which time the controller above has
    // put up the map.
    SceneObject::Create("Navigation")->AddComponent<MapNavigation>();
}
