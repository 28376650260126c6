#include "game/map/map_panel_controller.h"

#include <string>

#include "game/level/camera_manager.h"
#include "game/level/level_loader.h"
#include "game/map/map_controller.h"
#include "game/map/map_tree.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/physics/collider.h"
#include "platform/tween/tweens.h"

REGISTER_COMPONENT(MapPanelController);

namespace {
bool IsPlayer(Collider* other) { return other && other->sceneObject() && other->sceneObject()->CompareTag("Player"); }
}  // namespace

void MapPanelController::Awake() {
    ZoneFillRing::Awake();
    // Only the zones of this panel's own map: an old map that is being
    // replaced in the same frame sits in another tree.
    _levels.clear();
    for (LevelLoader* loader : MapRootOf(transform())->sceneObject()->GetComponentsInChildren<LevelLoader>(true))
        _levels.emplace_back(loader);
}

void MapPanelController::Start() { UpdateText(); }

void MapPanelController::OnEnable() { MapController::OnOpenedMap.Add(this, &MapPanelController::UpdateText); }

void MapPanelController::OnDisable() {
    MapController::OnOpenedMap.Remove(this, &MapPanelController::UpdateText);
    // Switching off stops the show's routine where it stood.
    _showing = false;
}

void MapPanelController::UpdateText() {
    // Counted afresh each time, so repeated calls do not add up.
    _playedLevelCount = 0;
    for (auto& level : _levels)
        if (level && level->IsPlayed()) ++_playedLevelCount;
    if (_completedLevelText)
        _completedLevelText->text = std::to_string(_playedLevelCount) + "/" + std::to_string(_levels.size());
    CheckEnterable();
}

void MapPanelController::CheckEnterable() {
    if (_playedLevelCount != static_cast<int>(_levels.size())) return;
    _isEnterable = true;
    // Every return to a map whose levels are all played shows the way on
    // again; only a show still running is not started over.
    if (_showing) return;
    StartRoutine(ShowNextLevelAnimation());
}

Routine MapPanelController::ShowNextLevelAnimation() {
    _showing = true;
    OnShowedAnimation.Raise(true);
    auto* cameras = CameraManager::Instance();
    if (!cameras) Log::Error("MapPanelController found no CameraManager; the next-map show keeps the camera.");
    if (cameras) {
        cameras->SetCameraEase(CameraBlendStyle::EaseInOut, kShowBlendTime);
        cameras->SwitchToCamera(CameraType::NextLevelCamera);
    }
    co_await WaitSeconds{2.5f};
    if (_completedLevelText) TweenScale(_completedLevelText->transform(), Vec3(0.f), 1.f);
    co_await WaitSeconds{1.5f};
    if ((cameras = CameraManager::Instance())) cameras->SwitchToCamera(CameraType::CharacterCamera);
    co_await WaitSeconds{2.f};
    if ((cameras = CameraManager::Instance())) cameras->SetCameraEase(CameraBlendStyle::Cut, 0.f);
    if (_target) _target->SetActive(true);
    _showing = false;
    OnShowedAnimation.Raise(false);
}

void MapPanelController::StartFillTimer() {
    RunFill([] { OnEnteredZone.Raise(); });
}

void MapPanelController::CloseFill() { StopFill(); }

void MapPanelController::OnTriggerEnter(Collider* other) {
    if (IsPlayer(other)) StartFillTimer();
}

void MapPanelController::OnTriggerExit(Collider* other) {
    if (IsPlayer(other) && CanFill()) CloseFill();
}
