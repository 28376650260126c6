#include "game/map/map_stage_builder.h"
#include "game/art/palette.h"

#include "game/builder_kit/boot_ui.h"
#include "game/level/camera_manager.h"
#include "game/level/level_timers.h"
#include "game/level_builder/scene_services.h"
#include "game/map/level_popup_builder.h"
#include "game/map/map_character_builder.h"
#include "game/map/map_controller.h"
#include "game/map/map_journal.h"
#include "game/map/map_navigation.h"
#include "game/map/shown_on_map.h"
#include "platform/input/joystick.h"
#include "platform/object/scene_object.h"
#include "platform/render/target_indicator.h"
#include "platform/render/virtual_camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace MapStageBuild {

namespace {

constexpr float kFieldOfView = 60.f;
// The map's canvas draws over a level's screens, under the cover.
constexpr int kMapCanvasOrder = 1;

// The map's own interface, which the popup hides while it shows.
SceneObject* MapUi(Transform* canvas) {
    SceneObject* ui = BootUi::Stretch("Map UI", canvas);
    Text* hint = BootUi::Label("Walk Hint", &ui->transform(), BootUi::kBottomCentre, {0.f, 150.f}, {900.f, 90.f},
                               "Drag anywhere to walk", 48, Art::Palette::kHint);
    hint->SetFont(BootUi::kDisplayFont);
    hint->SetRaycastTarget(false);  // a drag that starts on it still walks
    canvas->sceneObject()->AddComponent<ShownOnMap>()->_targets.emplace_back(hint->sceneObject());
    return ui;
}

}  // namespace

Stage BuildStage() {
    Stage stage;
    SceneObject* camera = SceneServices::MainCamera(kPlayerStart + MapCharacterBuild::kCameraOffset, kFieldOfView, Art::Palette::kSky);
    // Points at the level cursors that are off the screen; there before the
    // map, whose cursors look for it as they wake.
    camera->AddComponent<TargetIndicator>();
    SceneServices::Input();
    SceneObject::Create("LevelTimers")->AddComponent<LevelTimers>();
    SceneServices::Transitions();

    stage.player = BuildMapCharacter(kPlayerStart);
    // The stick lives on the character: while a level is played the
    // character is away, and a drag on the wall shows no stick.
    SceneObject::Create("Joystick", &stage.player->transform())->AddComponent<Joystick>();

    CameraManager* cameras = SceneServices::Cameras();
    cameras->_cameras = {{BuildCharacterCamera(stage.player->transform()), CameraType::CharacterCamera}};
    cameras->_sceneCamera = CameraType::CharacterCamera;
    cameras->sceneObject()->SetActive(true);
    cameras->SwitchToCamera(CameraType::CharacterCamera);

    auto* canvasObject = SceneObject::Create("Map Canvas");
    canvasObject->AddComponent<Canvas>()->SetSortingOrder(kMapCanvasOrder);
    stage.popup = BuildLevelPopup(&canvasObject->transform(), MapUi(&canvasObject->transform()));
    return stage;
}

MapController* BuildMapSide(const std::vector<SceneObject*>& maps, const Stage& stage) {
    auto* controllerObject = SceneObject::Create("Map");
    controllerObject->SetActive(false);
    auto* controller = controllerObject->AddComponent<MapController>();
    for (SceneObject* map : maps) controller->_maps.emplace_back(map);
    controllerObject->SetActive(true);
    SceneObject::Create("Navigation")->AddComponent<MapNavigation>();

    auto* journalObject = SceneObject::Create("Map Journal");
    journalObject->SetActive(false);
    auto* journal = journalObject->AddComponent<MapJournal>();
    journal->_mapController.Reset(controller);
    journal->_popup.Reset(stage.popup);
    journalObject->SetActive(true);
    return controller;
}

}  // namespace MapStageBuild
