#include "game/levels/level_scene.h"

#include <cmath>
#include <memory>
#include <utility>
#include <string>

#include <glm/geometric.hpp>

#include "game/accuracy/accuracy_calculator_manager.h"
#include "game/boot/boot_ui.h"
#include "game/economy/inventory_data.h"
#include "game/extras/coin_area.h"
#include "game/economy/inventory_manager.h"
#include "game/level/camera_data.h"
#include "game/level/camera_manager.h"
#include "game/level/finish_operation.h"
#include "game/level/game_manager.h"
#include "game/level/gameplay_mode_manager.h"
#include "game/level/gameplay_mode_painting.h"
#include "game/level/gameplay_mode_stencil.h"
#include "game/level/gameplay_mode_taping.h"
#include "game/level/go_to_level_operation.h"
#include "game/level/info_panel_controller.h"
#include "game/level/level_settings.h"
#include "game/level/operation_manager.h"
#include "game/level/paint_wall_operation.h"
#include "game/level/rip_tapes_operation.h"
#include "game/level/start_button_controller.h"
#include "game/level/transitions_controller.h"
#include "game/levels/level1_layout.h"
#include "game/painting/brush_controller.h"
#include "game/painting/marker_controller.h"
#include "game/taping/anchor_pair.h"
#include "game/taping/tape_anchor.h"
#include "game/taping/tape_anchor_manager.h"
#include "game/taping/tape_machine_controller.h"
#include "game/workbench/workbench_parts.h"
#include "platform/log/log.h"
#include "platform/object/lifetime.h"
#include "platform/object/asset.h"
#include "platform/paint/paintable_texture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_io.h"
#include "platform/render/virtual_camera.h"
#include "platform/scene/content_paths.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

namespace L = Level1Layout;
namespace W = WorkbenchLayout;
using WorkbenchBuild::Shape;

constexpr const char* kReferenceAsset = "Levels/Level1 Reference";

// The reference picture, read once per engine from content. A missing or
// broken file is logged by the loader and shows as its placeholder, so the
// level still plays (and scores against the placeholder).
Sprite* ReferenceSprite() {
    AssetLibrary& assets = AssetLibrary::Current();
    if (auto* existing = assets.Find<Sprite>(kReferenceAsset)) return existing;
    const auto file = ContentPaths::Find(kLevel1ReferencePath);
    std::unique_ptr<Texture> picture;
    if (file.empty()) {
        Log::Error(std::string("Level1: the reference picture content/") + kLevel1ReferencePath +
                   " is missing; the level is scored against a placeholder");
        picture = MakeMissingTexture();
    } else {
        picture = LoadPng(file.string());
    }
    Texture* texture = assets.Add(std::string(kReferenceAsset) + " Texture", std::move(picture));
    return assets.Create<Sprite>(kReferenceAsset, texture,
                                 Vec4(0.f, 0.f, static_cast<float>(texture->width()), static_cast<float>(texture->height())));
}

// A direct child by name; the builders name every part.
SceneObject* FindChild(SceneObject* parent, const std::string& name) {
    Transform* child = parent ? parent->transform().Find(name) : nullptr;
    if (!child) Log::Error("Level1: the scene has no '" + name + "'");
    return child ? child->sceneObject() : nullptr;
}

Image* Panel(const std::string& name, Transform* parent, Vec2 centre, Vec2 size, const Color& color) {
    auto* image = SceneObject::Create(name, parent)->AddComponent<Image>();
    image->SetColor(color);
    image->rectTransform()->SetSizeDelta(size);
    image->rectTransform()->SetAnchoredPosition(centre);
    return image;
}

Text* Label(const std::string& name, Transform* parent, Vec2 centre, const std::string& text, int size) {
    auto* label = SceneObject::Create(name, parent)->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(Color(0.15f, 0.15f, 0.15f, 1.f));
    label->SetRaycastTarget(false);
    label->rectTransform()->SetSizeDelta({600.f, 90.f});
    label->rectTransform()->SetAnchoredPosition(centre);
    return label;
}

// The wall of the level, its guide lines and their anchor pairs, under the
// level object, so the level's settings find the paintable surface among
// their descendants.
void LevelWall(WorkbenchParts& parts, SceneObject* level) {
    parts.wall = WorkbenchBuild::PaintableWall(level);

    parts.lines = SceneObject::Create("Lines", &level->transform());
    int index = 0;
    for (const auto& line : L::kLines) {
        const Vec2 mid = (line.from + line.to) * 0.5f;
        const float length = glm::distance(line.from, line.to);
        const float angle = glm::degrees(std::atan2(line.to.y - line.from.y, line.to.x - line.from.x));
        auto* o = Shape(PrimitiveType::Cube, "Line " + std::to_string(++index), parts.lines, Vec3(mid, -0.005f),
                        Vec3(length, W::kLineThickness, 0.01f), Color(0.2f, 0.45f, 0.95f, 1.f));
        o->transform().SetLocalEulerAngles({0.f, 0.f, angle});
        o->SetTag("Line");
        o->SetLayer(LayerMask::NameToLayer("Line"));
        // Taller than drawn, so a node lying on the line's face reaches it.
        auto* collider = o->AddComponent<BoxCollider>();
        collider->isTrigger = true;
        collider->size = {1.f, 1.f, 6.f};
    }

    // The anchors light up as a strip passes over them; they sit with the
    // lines, so they show only while the wall is worked on.
    parts.anchors = SceneObject::Create("Anchors", &parts.lines->transform());
    auto* manager = SceneObject::Create("Tape Anchor Manager", &parts.root->transform())->AddComponent<TapeAnchorManager>();
    manager->_anchorsParent.Reset(parts.anchors);
    index = 0;
    for (const auto& line : L::kLines) {
        AnchorPair pair;
        for (Vec2 end : {line.from, line.to}) {
            auto* o = Shape(PrimitiveType::Sphere, "Anchor " + std::to_string(++index), parts.anchors,
                            Vec3(end, W::kTapePlaneZ), Vec3(0.22f, 0.22f, 0.05f), Color::White());
            o->SetLayer(LayerMask::NameToLayer("Tape"));
            o->AddComponent<SphereCollider>()->isTrigger = true;
            auto* anchor = o->AddComponent<TapeAnchor>();
            anchor->_activeColor = Color(0.2f, 0.85f, 0.3f, 1.f);
            anchor->_disableColor = Color::White();
            pair.anchors.push_back(anchor);
        }
        manager->_tapeAncors.push_back(pair);
    }
}

LevelSettings* Level(WorkbenchParts& parts) {
    SceneObject* level = SceneObject::Create("Level 1", &parts.root->transform());
    LevelWall(parts, level);

    // The finished room: a sofa and a lamp in front of the wall, hidden while
    // the wall is worked on.
    SceneObject* stuffs = SceneObject::Create("Stuffs", &level->transform());
    Shape(PrimitiveType::Cube, "Sofa", stuffs, {0.8f, -2.6f, -0.6f}, {2.4f, 0.8f, 0.9f}, Color(0.35f, 0.5f, 0.6f, 1.f));
    Shape(PrimitiveType::Cylinder, "Lamp", stuffs, {-1.7f, -2.2f, -0.6f}, {0.2f, 0.9f, 0.2f}, Color(0.8f, 0.7f, 0.4f, 1.f));
    // The side wall of the room, shown while the wall is worked on.
    SceneObject* extraWall = Shape(PrimitiveType::Cube, "Extra Wall", level, {2.7f, 0.65f, -1.f},
                                   {0.1f, W::kWallSize.y, 2.f}, Color(0.9f, 0.88f, 0.84f, 1.f));

    auto* settings = level->AddComponent<LevelSettings>();
    settings->_earning = L::kEarning;
    settings->_levelSprite.Reset(ReferenceSprite());
    settings->_lines.Reset(parts.lines);
    settings->_stuffs.Reset(stuffs);
    settings->_extraWall.Reset(extraWall);
    auto red = std::make_shared<InventoryColorData>();
    red->name = "Red";
    red->color = Color(0.9f, 0.2f, 0.2f, 1.f);
    settings->_requiredItems.push_back(red);
    return settings;
}

Gameplay::GameplayModeManager* Modes(WorkbenchParts& parts) {
    auto* modes = SceneObject::Create("Gameplay Modes", &parts.root->transform());
    auto* painting = modes->AddComponent<Gameplay::Mode::PaintingMode>();
    painting->_brush.Reset(parts.brush);
    painting->_paintter.Reset(parts.paintter);
    painting->_brushController.Reset(parts.brushController);
    auto* taping = modes->AddComponent<Gameplay::Mode::TapingMode>();
    taping->_tapeMachine.Reset(parts.tapeMachine);
    taping->_tapeCreator.Reset(parts.tapeCreator);
    taping->_tapeMachineController.Reset(parts.tapeMachineController);
    auto* stencil = modes->AddComponent<StencilMode>();
    stencil->_stencil.Reset(parts.stencil);
    stencil->_stencilController.Reset(parts.stencilController);
    auto* manager = modes->AddComponent<Gameplay::GameplayModeManager>();
    manager->_paintingMode.Reset(painting);
    manager->_tapingMode.Reset(taping);
    manager->_stencilMode.Reset(stencil);
    return manager;
}

// The level stage and the finish stage look at the wall from where the
// workbench camera stands, so taping and painting keep their screen places.
void Cameras(WorkbenchParts& parts) {
    SceneObject* mainObject = FindChild(parts.root, "Main Camera");
    if (mainObject) mainObject->AddComponent<CameraBrain>();
    auto* cameras = SceneObject::Create("Camera Manager", &parts.root->transform())->AddComponent<CameraManager>();
    cameras->_sceneCamera = CameraType::LevelCamera;
    const std::pair<const char*, CameraType> stages[] = {{"Level Camera", CameraType::LevelCamera},
                                                         {"Finish Camera", CameraType::FinishCamera}};
    for (const auto& [name, type] : stages) {
        auto* o = SceneObject::Create(name, &parts.root->transform());
        o->transform().SetPosition(W::kCameraPosition);
        auto* camera = o->AddComponent<VirtualCamera>();
        camera->fieldOfView = W::kCameraFieldOfView;
        camera->Priority = 0;
        cameras->_cameras.push_back(CameraData{Ref<VirtualCamera>(camera), type});
    }
}

// The level's coin display: the coin total, shown by the finish step while
// the income is credited. The loop's menus show the coins before that, so
// it starts hidden.
std::pair<SceneObject*, Text*> MoneyUI(Transform* canvas) {
    Image* back = BootUi::Panel("Money UI", canvas, BootUi::kTopRight, L::kMoneyUiFromCorner, L::kMoneyUiSize,
                                Color(0.f, 0.f, 0.f, 0.35f));
    back->SetRaycastTarget(false);
    Text* amount = BootUi::Label("Money Text", &back->transform(), BootUi::kCentre, {0.f, 0.f}, L::kMoneyUiSize, "0", 56,
                                 Color::White());
    back->sceneObject()->AddComponent<CoinArea>()->coinText.Reset(amount);
    back->sceneObject()->SetActive(false);
    return {back->sceneObject(), amount};
}

// The level-start screen: its start button starts the run, and the screen
// closes once it is pressed, so a run is started (and reported) once.
void StartScreen(Transform* canvas) {
    SceneObject* screen = BootUi::Stretch("Level Start Screen", canvas);
    Button* start = BootUi::TextButton("Start Button", &screen->transform(), BootUi::kBottomCentre,
                                       {0.f, L::kStartButtonFromBottom - L::kStartButtonSize.y / 2.f},
                                       L::kStartButtonSize, "Start", Color(0.2f, 0.7f, 0.35f, 1.f));
    start->sceneObject()->AddComponent<StartButtonController>();
    start->onClick.AddListener([screen] { screen->SetActive(false); });
}

void Flow(WorkbenchParts& parts, Gameplay::GameplayModeManager* modes) {
    Transform* root = &parts.root->transform();
    Transform* canvas = &parts.canvas->transform();

    // First under the root: the level's settings hand it their items when they wake.
    auto* inventory = SceneObject::Create("Inventory Manager", root);
    inventory->AddComponent<InventoryManager>();
    inventory->transform().SetAsFirstSibling();
    auto* accuracy = SceneObject::Create("Accuracy", root)->AddComponent<AccuracyCalculatorManager>();

    // The screen cover between the map's marker flight and the wall.
    auto* transitions = SceneObject::Create("Transitions", root)->AddComponent<TransitionsController>();
    transitions->_closeImageLeft.Reset(Panel("Cover Left", canvas, {-270.f, 0.f}, {540.f, 1920.f}, Color(0.2f, 0.2f, 0.25f, 1.f)));
    transitions->_closeImageRight.Reset(Panel("Cover Right", canvas, {270.f, 0.f}, {540.f, 1920.f}, Color(0.2f, 0.2f, 0.25f, 1.f)));
    transitions->_effectTime = 0.5f;

    // The marker's flight from the store to the level's house on the island.
    SceneObject* store = SceneObject::Create("Store", root);
    store->transform().SetPosition({-1.5f, -2.f, 0.f});
    SceneObject* island = SceneObject::Create("Island", root);
    SceneObject* house = Shape(PrimitiveType::Cube, "House", island, {1.2f, 2.f, -0.5f}, {0.6f, 0.6f, 0.6f},
                               Color(0.85f, 0.55f, 0.35f, 1.f));
    island->SetActive(false);
    Image* marker = Panel("Marker", canvas, {0.f, 0.f}, {80.f, 80.f}, Color(1.f, 0.35f, 0.2f, 1.f));
    marker->SetRaycastTarget(false);
    marker->sceneObject()->SetActive(false);
    auto* markerController = SceneObject::Create("Marker Controller", root)->AddComponent<MarkerController>();
    markerController->_marker.Reset(&marker->transform());
    markerController->_store.Reset(&store->transform());
    markerController->_locations.push_back(Ref<Transform>(&house->transform()));

    // The reference picture, on the right under the coin displays, where it
    // hides no part of the scored block; it shows from the level-start screen on.
    Image* levelImage = BootUi::Panel("Level Image", canvas, BootUi::kTopRight, L::kLevelImageFromCorner,
                                      L::kLevelImageSize, Color::White());
    levelImage->SetRaycastTarget(false);
    levelImage->SetSprite(ReferenceSprite());

    // The coin display and the level-end panel.
    auto [moneyUI, moneyText] = MoneyUI(canvas);
    auto* infoPanel = SceneObject::Create("Info Panel", root)->AddComponent<InfoPanelController>();
    infoPanel->_moneyUI.Reset(moneyUI);
    infoPanel->_moneyText.Reset(moneyText);

    SceneObject* levelEndUI = SceneObject::Create("Level End UI", canvas);
    Image* panel = Panel("Panel", &levelEndUI->transform(), {0.f, 100.f}, {700.f, 500.f}, Color(1.f, 1.f, 1.f, 0.9f));
    panel->SetRaycastTarget(false);
    Text* budget = Label("Budget Text", &panel->transform(), {0.f, 150.f}, "$0", 60);
    Text* accuracyText = Label("Accuracy Text", &panel->transform(), {0.f, 0.f}, "0%", 72);
    Text* income = Label("Net Income Text", &panel->transform(), {0.f, -150.f}, "$0", 60);
    levelEndUI->SetActive(false);

    auto particles = [&](const char* name, const Color& color) {
        auto* o = SceneObject::Create(name, root);
        o->transform().SetPosition({0.f, 0.65f, -1.f});
        auto* system = o->AddComponent<ParticleSystem>();
        system->playOnAwake = false;
        o->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(WorkbenchBuild::SharedMaterial(name, color));
        return system;
    };

    auto* operations = SceneObject::Create("Operations", root);
    auto* goToLevel = SceneObject::Create("Go To Level", &operations->transform())->AddComponent<GoToLevelOperation>();
    goToLevel->_store.Reset(store);
    goToLevel->_island.Reset(island);
    goToLevel->_markerController.Reset(markerController);

    auto* paintWall = SceneObject::Create("Paint Wall", &operations->transform())->AddComponent<PaintWallOperation>();
    paintWall->_levelImage.Reset(levelImage);
    paintWall->_doneButton.Reset(parts.doneButton);
    paintWall->_maskCamera.Reset(FindChild(parts.root, "Mask Camera"));
    paintWall->_scrollView.Reset(parts.toolMenu->sceneObject());
    paintWall->_tapeButton.Reset(FindChild(parts.toolMenu->sceneObject(), "Tape Button"));
    paintWall->_undoButton.Reset(parts.undoButton->sceneObject());
    paintWall->_gameplayModeManager.Reset(modes);
    paintWall->_accuracyCalculatorManager.Reset(accuracy);

    auto* ripTapes = SceneObject::Create("Rip Tapes", &operations->transform())->AddComponent<RipTapesOperation>();
    ripTapes->_tapeCurler.Reset(parts.tapeCurler);

    auto* finish = SceneObject::Create("Finish", &operations->transform())->AddComponent<FinishOperation>();
    finish->_levelImage.Reset(levelImage->sceneObject());
    finish->_levelEndUI.Reset(levelEndUI);
    finish->_panel.Reset(panel->sceneObject());
    finish->_budgetText.Reset(budget);
    finish->_accuracyText.Reset(accuracyText);
    finish->_netIncomeText.Reset(income);
    finish->_winParticle.Reset(particles("Win Particle", Color(1.f, 0.85f, 0.2f, 1.f)));
    finish->_failParticle.Reset(particles("Fail Particle", Color(0.5f, 0.5f, 0.5f, 1.f)));
    finish->_accuracyManager.Reset(accuracy);

    auto* manager = SceneObject::Create("Operation Manager", root)->AddComponent<OperationManager>();
    for (Operation* step : std::initializer_list<Operation*>{goToLevel, paintWall, ripTapes, finish})
        manager->_operations.push_back(Ref<Operation>(step));
    SceneObject::Create("Game Manager", root)->AddComponent<GameManager>();

    StartScreen(canvas);
    // In a level the tapes come off in their own step, not by a button.
    Destroy(parts.ripButton->sceneObject());
    parts.ripButton = nullptr;
}

}  // namespace

void BuildLevelScene(Scene&) {
    WorkbenchParts parts;
    parts.root = SceneObject::Create("Level Scene");
    parts.root->SetActive(false);
    parts.templates = SceneObject::Create("Templates", &parts.root->transform());
    parts.templates->SetActive(false);

    WorkbenchBuild::Surroundings(parts);
    Level(parts);
    WorkbenchBuild::Menu(parts);
    WorkbenchBuild::Brush(parts);
    WorkbenchBuild::TapeMachine(parts);
    WorkbenchBuild::Stencils(parts);
    WorkbenchBuild::MenuItems(parts);
    Gameplay::GameplayModeManager* modes = Modes(parts);

    // The tools reach this level's lines at the wall's left edge; the
    // machine waits at the start of the first line.
    parts.tapeMachineController->_minMovementBorder = L::kToolMin;
    parts.tapeMachineController->_maxMovementBorder = L::kToolMax;
    parts.brushController->_minMovementBorder = L::kToolMin;
    parts.brushController->_maxMovementBorder = L::kToolMax;
    parts.tapeMachine->transform().SetPosition(Vec3(L::kLines[0].from, W::kTapePlaneZ));

    Cameras(parts);
    Flow(parts, modes);

    parts.root->SetActive(true);
}

void RegisterLevelScenes(SceneManager& scenes) {
    scenes.Register(kLevel1SceneName, [](Scene& scene) {
        BuildLevelScene(scene);
        return true;
    });
}
