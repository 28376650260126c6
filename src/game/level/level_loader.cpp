#include "game/level/level_loader.h"

#include "game/accuracy/accuracy_calculator_manager.h"
#include "game/level/level_timers.h"
#include "game/level/prefs.h"
#include "game/level/transitions_controller.h"
#include "game/map/level_panel_controller.h"
#include "game/map/level_popup_controller.h"
#include "game/map/map_controller.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "platform/object/component_registry.h"
#include "platform/object/lifetime.h"
#include "platform/physics/collider.h"
#include "platform/scene/find.h"
#include "platform/store/settings_store.h"

REGISTER_COMPONENT(LevelLoader);

namespace {
bool IsPlayer(Collider* other) { return other && other->sceneObject() && other->sceneObject()->CompareTag("Player"); }
}  // namespace

void LevelLoader::Awake() {
    _levelPanelController.Reset(sceneObject()->GetComponentInChildren<LevelPanelController>(true));
    if (!_levelPanelController) Log::Error("LevelLoader " + sceneObject()->name() + " has no level panel below it.");
    if (!_level) Log::Error("LevelLoader " + sceneObject()->name() + " has no level (_level).");
}

// Both events are static and reach every enabled loader, so the handlers filter: CloseZone by
// _isLoadedLevel, LoadLevel by the level pointer.
void LevelLoader::OnEnable() {
    MapController::OnOpeningMap.Add(this, &LevelLoader::CloseZone);
    LevelPopupController::OnClickStartButton.Add(this, &LevelLoader::LoadLevel);
}

void LevelLoader::OnDisable() {
    MapController::OnOpeningMap.Remove(this, &LevelLoader::CloseZone);
    LevelPopupController::OnClickStartButton.Remove(this, &LevelLoader::LoadLevel);
    // A zone switched off (its map hidden) loses its overlaps without an
    // exit; switched on again, it hears an enter if the player is still there.
    _playerInZone = false;
}

void LevelLoader::OnDestroy() {
    // A zone that goes with its map while blocked must not leave its timer behind.
    if (auto* timers = LevelTimers::Instance()) timers->RemoveTimerFromList(this, &LevelLoader::RunTimer);
}

void LevelLoader::Start() { StartRoutine(StartFirstLevelAtEndOfFrame()); }

Routine LevelLoader::StartFirstLevelAtEndOfFrame() {
    co_await EndOfFrame{};
    // FinishOperation sets the tutorial value to 0 after a win, so this start repeats until then.
    // It goes straight to CreateLevel, with neither popup nor cover.
    if (Prefs::LevelTutorial() == 1 && sceneObject()->CompareTag(kFirstHouseTag)) LoadFirstLevel();
}

void LevelLoader::OnTriggerEnter(Collider* other) {
    if (!IsPlayer(other)) return;
    _playerInZone = true;
    if (!_isOpenZone || !_levelPanelController) return;
    _levelPanelController->StartFillTimer([this] { RaiseEnteredZone(); });
}

void LevelLoader::OnTriggerExit(Collider* other) {
    if (!IsPlayer(other)) return;
    _playerInZone = false;
    if (!_isOpenZone || !_levelPanelController) return;
    _levelPanelController->CloseFill();
}

void LevelLoader::RaiseEnteredZone() {
    // Carries _level itself, not a copy, because LoadLevel accepts only this same pointer.
    OnEnteredZone.Raise(DTO{_level, _levelPanelController ? &_levelPanelController->transform() : nullptr});
}

void LevelLoader::LoadLevel(LevelSettings* levelSettings) {
    // The null test comes first, since a null argument would otherwise match a loader that has no
    // level.
    if (!levelSettings || levelSettings != _level.get()) return;
    auto* transitions = TransitionsController::Instance();
    if (!transitions) {
        // Without the cover the level still has to come, or start would do nothing.
        Log::Error("LevelLoader " + sceneObject()->name() + " found no TransitionsController; the level starts uncovered.");
        CreateLevel();
        return;
    }
    Ref<LevelLoader> self(this);
    transitions->CloseScreen([self] {
        if (self) self->CreateLevel();
    });
}

void LevelLoader::LoadFirstLevel() { CreateLevel(); }

void LevelLoader::CreateLevel() {
    if (!_level) {
        Log::Error("LevelLoader " + sceneObject()->name() + " has no level to create.");
        return;
    }
    SceneObject* copy = Instantiate(_level->sceneObject());
    auto* instance = copy ? copy->GetComponent<LevelSettings>() : nullptr;
    if (!instance) {
        Log::Error("LevelLoader " + sceneObject()->name() + " could not create its level.");
        return;
    }
    // Kept so that LoadedLevelWasWon can ask this copy's own scoring.
    _loadedInstance.Reset(instance);
    _isLoadedLevel = true;
    Transform* panel = _levelPanelController ? &_levelPanelController->transform() : &transform();
    OnLoadedLevel.Raise(DTO{instance, panel});
}

bool LevelLoader::LoadedLevelWasWon() const {
    // The level is on its way out (destroyed at the end of this frame) but
    // still there; its own scoring is the one that counts.
    AccuracyCalculatorManager* accuracy = nullptr;
    if (_loadedInstance) accuracy = _loadedInstance->sceneObject()->GetComponentInChildren<AccuracyCalculatorManager>(true);
    if (!accuracy) accuracy = FindObjectOfType<AccuracyCalculatorManager>(true);
    if (!accuracy) {
        Log::Error("LevelLoader " + sceneObject()->name() + " found no AccuracyCalculatorManager; the level counts as failed.");
        return false;
    }
    return accuracy->LevelEndStatus() == LevelEndStatus::Win;
}

void LevelLoader::CloseZone() {
    if (!_isLoadedLevel) return;  // another zone's level was played
    _isLoadedLevel = false;
    if (_levelPanelController) _levelPanelController->CloseFill();
    // Has to run before the reference is reset, or the search would fall back to any scoring found
    // in the scene.
    const bool won = LoadedLevelWasWon();
    _loadedInstance.Reset();
    if (!won) return;  // a failed level leaves the zone open
    // Stored before the timer check, so a win counts as played even when the zone can't be
    // blocked.
    SettingsStore::Instance().SetInt(PlayedKey(), 1);
    auto* timers = LevelTimers::Instance();
    if (!timers) {
        // A block nobody counts down would shut this level away for good.
        Log::Error("LevelLoader " + sceneObject()->name() + " found no LevelTimers; the zone is not blocked.");
        return;
    }
    _isOpenZone = false;
    // Set before the timer is registered; a leftover value at or below zero would open the zone on
    // the first tick.
    _blockingTimer = kBlockingTime;
    if (_levelPanelController) _levelPanelController->OpenBlocking();
    timers->AddTimerToList(this, &LevelLoader::RunTimer);
}

// The last step may overshoot: with 0.010 s left and a frame of 0.016 s, the panel gets -0.006 and
// the zone opens in the same call.
void LevelLoader::RunTimer() {
    _blockingTimer -= Time::deltaTime();
    if (_levelPanelController) _levelPanelController->UpdateBlockingTimeText(_blockingTimer);
    if (_blockingTimer <= 0.f) OpenZone();
}

void LevelLoader::OpenZone() {
    if (auto* timers = LevelTimers::Instance()) timers->RemoveTimerFromList(this, &LevelLoader::RunTimer);
    if (_levelPanelController) _levelPanelController->CloseBlocking();
    _isOpenZone = true;
    // No enter comes for a player who was already standing in the zone when
    // it opened: that counts as entering it now.
    if (_playerInZone && _levelPanelController) _levelPanelController->StartFillTimer([this] { RaiseEnteredZone(); });
}

bool LevelLoader::IsPlayed() const { return SettingsStore::Instance().GetInt(PlayedKey(), 0) == 1; }

std::string LevelLoader::PlayedKey() const {
    // The index of the map this zone is on, which is the stored one unless
    // that map could not be built.
    const MapController* map = sceneObject()->GetComponentInParent<MapController>();
    const int mapIndex = map ? map->ShownMapIndex() : MapController::MapIndex();
    return "PlayedLevel_" + std::to_string(mapIndex) + "_" + sceneObject()->name();
}
