#include "game/map/map_preview.h"

#include <map>
#include <string>

#include "game/level/camera_manager.h"
#include "game/level/level_loader.h"
#include "game/level/level_settings.h"
#include "game/level/level_timers.h"
#include "game/map/character_animation.h"
#include "game/map/character_height_setter.h"
#include "game/map/character_movement.h"
#include "game/map/map_builder.h"
#include "game/map/map_controller.h"
#include "game/map/map_panel_controller.h"
#include "platform/input/joystick.h"
#include "platform/log/log.h"
#include "platform/object/asset.h"
#include "platform/object/scene_object.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"
#include "platform/render/material.h"
#include "platform/render/primitives.h"
#include "platform/render/renderer.h"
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
const Vec3 kCharacterCameraOffset{0.f, 9.f, -9.f};

SceneObject* Player() {
    auto* player = SceneObject::Create("Player");
    player->SetTag("Player");
    player->transform().SetPosition(kPlayerStart);
    auto* body = Primitives::CreatePrimitive(PrimitiveType::Capsule, "Body", &player->transform());
    body->transform().SetLocalPosition({0.f, 0.8f, 0.f});
    body->transform().SetLocalScale({0.8f, 0.8f, 0.8f});
    if (auto* collider = body->GetComponent<Collider>()) collider->SetEnabled(false);  // the root's collider counts
    auto* material = AssetLibrary::Current().Create<Material>("MapPreview/Player");
    material->SetColor("_Color", Color(0.45f, 0.6f, 0.95f, 1.f));
    if (auto* renderer = body->GetComponent<Renderer>()) renderer->SetSharedMaterial(material);
    auto* nose = Primitives::CreatePrimitive(PrimitiveType::Sphere, "Nose", &body->transform());
    nose->transform().SetLocalPosition({0.f, 0.4f, 0.45f});
    nose->transform().SetLocalScale(Vec3(0.3f));
    if (auto* collider = nose->GetComponent<Collider>()) collider->SetEnabled(false);

    auto* capsule = player->AddComponent<CapsuleCollider>();
    capsule->center = {0.f, 0.8f, 0.f};
    auto* rigidbody = player->AddComponent<Rigidbody>();
    rigidbody->useGravity = false;  // the height setter keeps it on the ground
    rigidbody->constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY;
    auto* movement = player->AddComponent<CharacterMovement>();
    movement->_rigidbody.Reset(rigidbody);
    movement->_speed = 4.f;
    auto* animator = player->AddComponent<Animator>();
    animator->parameters.push_back({"Blend", AnimatorParameterType::Float, 0.f});
    player->AddComponent<CharacterAnimation>()->_animator.Reset(animator);
    player->AddComponent<CharacterHeightSetter>()->_groundLayer = LayerMask(1u << LayerMask::NameToLayer("Ground"));
    return player;
}

}  // namespace

void BuildMapPreview(Scene&) {
    auto* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition(kPlayerStart + kCharacterCameraOffset);
    cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<CameraBrain>();

    SceneObject::Create("LevelTimers")->AddComponent<LevelTimers>();
    SceneObject::Create("Journal")->AddComponent<MapPreviewJournal>();
    SceneObject::Create("Joystick")->AddComponent<Joystick>();
    SceneObject* player = Player();

    auto* characterCamera = SceneObject::Create("CharacterCamera")->AddComponent<VirtualCamera>();
    characterCamera->Follow.Reset(&player->transform());
    characterCamera->LookAt.Reset(&player->transform());
    characterCamera->followOffset = kCharacterCameraOffset;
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
