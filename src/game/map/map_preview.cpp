#include "game/map/map_preview.h"

#include <map>
#include <string>

#include "game/level/camera_manager.h"
#include "game/level/level_loader.h"
#include "game/level/level_settings.h"
#include "game/level/level_timers.h"
#include "game/map/map_character_builder.h"
#include "game/map/map_builder.h"
#include "game/map/map_controller.h"
#include "game/map/map_panel_controller.h"
#include "platform/input/joystick.h"
#include "platform/log/log.h"
#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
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
        MapPanelController::OnShowedAnimation.Add(this, &MapPreviewJournal::Show);
    }
    void OnDisable() override {
        LevelLoader::OnEnteredZone.Remove(this, &MapPreviewJournal::Entered);
        MapPanelController::OnShowedAnimation.Remove(this, &MapPreviewJournal::Show);
    }

private:
    void Entered(const LevelLoader::DTO& dto) {
        Log::Info("Map preview: the zone of " + (dto.levelSettings ? dto.levelSettings->sceneObject()->name() : "?") +
                  " is entered");
    }
    void Show(bool starts) { Log::Info(starts ? "Map preview: the next-map show starts" : "Map preview: the next-map show ends"); }
};

const Vec3 kPlayerStart{0.f, 0.02f, -11.f};

}  // namespace

void BuildMapPreview(Scene&) {
    auto* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition(kPlayerStart + MapCharacterBuild::kCameraOffset);
    cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<CameraBrain>();

    SceneObject::Create("LevelTimers")->AddComponent<LevelTimers>();
    SceneObject::Create("Journal")->AddComponent<MapPreviewJournal>();
    SceneObject::Create("Joystick")->AddComponent<Joystick>();
    SceneObject* player = BuildMapCharacter(kPlayerStart);

    VirtualCamera* characterCamera = BuildCharacterCamera(player->transform());
    auto* camerasObject = SceneObject::Create("Cameras");
    camerasObject->SetActive(false);
    auto* cameras = camerasObject->AddComponent<CameraManager>();
    cameras->_cameras = {{characterCamera, CameraType::CharacterCamera}};
    camerasObject->SetActive(true);
    cameras->SwitchToCamera(CameraType::CharacterCamera);

    // Stand-in levels: enough for the zones to hold and announce.
    std::map<std::string, LevelSettings*> levels;
    auto source = [&levels](const std::string& file) -> LevelSettings* {
        auto& slot = levels[file];
        if (!slot) {
            auto* tree = TemplateLibrary::Current().Add("MapPreview/" + file, SceneObject::Create(file));
            slot = tree->AddComponent<LevelSettings>();
        }
        return slot;
    };
    auto file = MapFileReader::Load(kMapPreviewMapName);
    SceneObject* map = nullptr;
    if (file) {
        for (auto& zone : file->zones) zone.firstHouse = false;  // the preview shows the map, not the first level
        map = MapBuilder::Build(*file, source);
    }
    auto* controllerObject = SceneObject::Create("Map");
    controllerObject->SetActive(false);
    auto* controller = controllerObject->AddComponent<MapController>();
    if (map) controller->_maps.emplace_back(map);
    controllerObject->SetActive(true);
}
