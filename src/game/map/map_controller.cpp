#include "game/map/map_controller.h"

#include <climits>

#include "game/economy/shop_manager.h"
#include "game/extras/fail_replay_pass.h"
#include "game/level/camera_manager.h"
#include "game/level/operation_manager.h"
#include "game/level/transitions_controller.h"
#include "game/map/map_panel_controller.h"
#include "game/ui/ui_controller.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/lifetime.h"
#include "platform/scene/find.h"
#include "platform/store/settings_store.h"

REGISTER_COMPONENT(MapController);

namespace {

// Covers the screen, then runs `then`; without the cover it runs at once,
// so a scene missing its transitions still changes map.
void Covered(const char* what, std::function<void()> then) {
    if (auto* transitions = TransitionsController::Instance()) {
        transitions->CloseScreen(std::move(then));
        return;
    }
    Log::Error(std::string("MapController found no TransitionsController; ") + what + " happens uncovered.");
    then();
}

void Uncover(std::function<void()> then) {
    if (auto* transitions = TransitionsController::Instance()) transitions->OpenScreen(std::move(then));
    else then();
}

void CutToCamera(CameraType type) {
    auto* cameras = CameraManager::Instance();
    if (!cameras) {
        Log::Error("MapController found no CameraManager; the camera stays where it is.");
        return;
    }
    cameras->SetCameraEase(CameraBlendStyle::Cut, 0.f);
    cameras->SwitchToCamera(type);
}

}  // namespace

int MapController::MapIndex() { return SettingsStore::Instance().GetInt(kSavedMapKey, 0); }

void MapController::SetMapIndex(int value) { SettingsStore::Instance().SetInt(kSavedMapKey, value); }

int MapController::TemplateIndex(int mapIndex, int mapCount) {
    if (mapCount <= 0) return -1;
    // The positive remainder: only the debug control writes a negative
    // number, and it must still name a map rather than index before the list.
    return ((mapIndex % mapCount) + mapCount) % mapCount;
}

void MapController::Awake() { ShowStoredMap(); }

void MapController::ShowStoredMap() {
    const int stored = MapIndex();
    const int count = static_cast<int>(_maps.size());
    const int index = TemplateIndex(stored, count);
    if (index < 0) {
        Log::Error("MapController " + sceneObject()->name() + " has no maps (_maps is empty).");
        return;
    }
    _shownMapIndex = stored;
    SceneObject* map = _maps[index].get();
    if (!map) {
        // A map that could not be built: the player walks on the next one, and
        // it is that map's index the zones and the next-map panel go by, so
        // one map never takes over another's played marks.
        int next = stored;
        for (int step = 1; step < count && !map; ++step) {
            next = NextMapIndex(next, count);
            if ((map = _maps[TemplateIndex(next, count)].get())) _shownMapIndex = next;
        }
        Log::Error("MapController " + sceneObject()->name() + " map " + std::to_string(index) + " is missing" +
                   (map ? "; showing " + map->name() + " instead, as map " + std::to_string(_shownMapIndex) + "."
                        : " and no map can be shown."));
        if (!map) return;
    }
    SceneObject* instance = Instantiate(map, &transform());
    if (instance) instance->SetName(map->name());  // the map file's name, as messages and tests know it
    _currentMap.Reset(instance);
}

void MapController::Start() {
    _player.Reset(FindWithTag(kPlayerTag));
    if (!_player) {
        Log::Error("MapController found no object tagged \"Player\".");
        return;
    }
    _firstPlayerPos = _player->transform().position();
    _firstPlayerRot = _player->transform().rotation();
}

void MapController::OnEnable() {
    LevelLoader::OnLoadedLevel.Add(this, &MapController::GoToLevel);
    OperationManager::OnFinishedOperations.Add(this, &MapController::GoToMap);
    MapPanelController::OnEnteredZone.Add(this, &MapController::LoadNextLevel);
    // The shop is a set of its own: the map hides while it is open.
    ShopManager::OnEnterShop.Add(this, &MapController::HideForShop);
    ShopManager::OnExitShop.Add(this, &MapController::ShowAfterShop);
    FailReplayPass::OnReplayLevel.Add(this, &MapController::ReplayLevel);
}

void MapController::OnDisable() {
    LevelLoader::OnLoadedLevel.Remove(this, &MapController::GoToLevel);
    OperationManager::OnFinishedOperations.Remove(this, &MapController::GoToMap);
    MapPanelController::OnEnteredZone.Remove(this, &MapController::LoadNextLevel);
    ShopManager::OnEnterShop.Remove(this, &MapController::HideForShop);
    ShopManager::OnExitShop.Remove(this, &MapController::ShowAfterShop);
    FailReplayPass::OnReplayLevel.Remove(this, &MapController::ReplayLevel);
}

void MapController::GoToLevel(const LevelLoader::DTO& dto) {
    if (_player) _player->SetActive(false);
    if (_currentMap) _currentMap->SetActive(false);
    _currentLevel = dto.levelSettings;
    if (dto.levelPanelTransform) {
        _levelPanelPos = dto.levelPanelTransform->position();
        _lastZone.Reset(dto.levelPanelTransform->sceneObject()->GetComponentInParent<LevelLoader>());
    }
    // The level shows its finished room first; the map's camera has nothing
    // left to look at.
    if (auto* cameras = CameraManager::Instance()) {
        cameras->SetCameraEase(CameraBlendStyle::Cut, 0.f);
        cameras->SwitchToCamera(CameraType::FinishCamera);
    }
    // The zone created the level behind the cover; nothing of the level
    // opens it before its start button is pressed, so the player would
    // face a covered screen.
    auto* transitions = TransitionsController::Instance();
    if (transitions && transitions->IsCovering()) transitions->OpenScreen();
}

void MapController::GoToMap() {
    Ref<MapController> self(this);
    Covered("the way back to the map", [self] {
        if (self) self->ReturnToMapCovered();
    });
}

void MapController::ReturnToMapCovered() {
    if (_currentLevel) Destroy(_currentLevel->sceneObject());
    _currentLevel.Reset();
    OpenMap();
    OnOpeningMap.Raise();
    if (_player) {
        const float height = _player->transform().position().y;
        _player->transform().SetPosition({_levelPanelPos.x - kBesidePanel, height, _levelPanelPos.z - kBesidePanel});
        _player->SetActive(true);
    }
    CutToCamera(CameraType::CharacterCamera);
    Uncover([] { OnOpenedMap.Raise(); });
}

void MapController::LoadNextLevel() {
    Ref<MapController> self(this);
    Covered("the change of map", [self] {
        if (self) self->ShowNextMapCovered();
    });
}

void MapController::ShowNextMapCovered() {
    if (_player) _player->transform().SetPositionAndRotation(_firstPlayerPos, _firstPlayerRot);
    if (_currentMap) Destroy(_currentMap.get());
    _currentMap.Reset();
    SetMapIndex(NextMapIndex(_shownMapIndex, static_cast<int>(_maps.size())));
    ShowStoredMap();
    OnLoadingNextMap.Raise();
    Uncover([] { OnLoadedNextMap.Raise(); });
}

int MapController::NextMapIndex(int mapIndex, int mapCount) {
    if (mapIndex < INT_MAX) return mapIndex + 1;
    if (mapCount <= 0) return mapIndex;
    // INT_MAX + 1 would overflow; its template follows INT_MAX's in the cycle.
    return (TemplateIndex(mapIndex, mapCount) + 1) % mapCount;
}

void MapController::HideForShop() {
    CloseMap();
    if (!_currentLevel) return;
    Log::Info("Map: the shop opens over " + _currentLevel->sceneObject()->name() + "'s start screen");
    _currentLevel->sceneObject()->SetActive(false);
}

void MapController::ShowAfterShop() {
    if (!_currentLevel) {
        OpenMap();
        return;
    }
    // Opened from the level's start screen: back to that screen, the map
    // still hidden under the level.
    SceneObject* level = _currentLevel->sceneObject();
    level->SetActive(true);
    // Asleep while the shop was open, the level's screens missed the shop's
    // exit; they get it now, or the start screen would stay hidden.
    if (auto* screens = level->GetComponentInChildren<UIController>()) screens->CloseShopUI();
    CutToCamera(CameraType::FinishCamera);
    Log::Info("Map: the shop closes on " + level->name() + "'s start screen");
}

void MapController::ReplayLevel() {
    if (!_lastZone) {
        Log::Error("Map: no level was played on this map; there is nothing to restart.");
        return;
    }
    StartRoutine(ReplayWhenUncovered());
}

Routine MapController::ReplayWhenUncovered() {
    // The way back to the map may still be under way: the lost level goes
    // and the map comes back under the cover, and a cover still on its way
    // out would be cut short by the level's own.
    while (TransitionsController::Instance() && TransitionsController::Instance()->IsCovering()) co_await NextFrame{};
    if (_currentLevel) {
        Log::Warning("Map: a level is still being played; the restart is ignored.");
        co_return;
    }
    if (!_lastZone) co_return;  // its map was replaced meanwhile
    Log::Info("Map: " + _lastZone->sceneObject()->name() + " plays its level again");
    _lastZone->LoadLevel(_lastZone->Level());
}

void MapController::CloseMap() {
    if (_currentMap) _currentMap->SetActive(false);
}

void MapController::OpenMap() {
    if (_currentMap) _currentMap->SetActive(true);
}
