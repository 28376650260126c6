/*
 * Keeps a list of the scene objects that carry a LevelCursor and switches them on and off as
 * events of the map, the popup, the shop and the store arrive. The list is a snapshot, so a newly
 * shown map has to go through UpdateTargets, which collects again before it opens anything. A
 * return to the map takes a path of its own: OpenLastCursor looks at _lastTarget alone.
 */
#include "game/map/map_navigation.h"

#include "game/economy/money_spawner.h"
#include "game/economy/shop_manager.h"
#include "game/economy/store_button_controller.h"
#include "game/economy/store_ui_controller.h"
#include "game/level/game_manager.h"
#include "game/level/prefs.h"
#include "game/map/level_cursor.h"
#include "game/map/level_panel_controller.h"
#include "game/map/level_popup_controller.h"
#include "game/map/map_controller.h"
#include "platform/object/component_registry.h"
#include "platform/scene/find.h"

REGISTER_COMPONENT(MapNavigation);

// Collected on the first frame rather than at creation, so the map the
// MapController instantiates at its own creation is already there.
void MapNavigation::Start() {
    // CloseCursors works on _targets, so collecting comes first. The cursors then stay hidden
    // until one of the events opens them.
    CollectTargets();
    CloseCursors();
}

void MapNavigation::OnEnable() {
    LevelLoader::OnEnteredZone.Add(this, &MapNavigation::CloseCursorsOnEnteredZone);
    MapController::OnLoadedNextMap.Add(this, &MapNavigation::UpdateTargets);
    MapController::OnOpenedMap.Add(this, &MapNavigation::OpenLastCursor);
    GameManager::OnStartGame.Add(this, &MapNavigation::OpenCursors);
    LevelPopupController::OnClickBackButton.Add(this, &MapNavigation::OpenCursors);
    // The shop, the store and the coin bale have the player's attention too.
    ShopManager::OnEnterShop.Add(this, &MapNavigation::CloseCursors);
    ShopManager::OnExitShop.Add(this, &MapNavigation::OpenCursors);
    StoreButtonController::OnClickStoreButton.Add(this, &MapNavigation::CloseCursors);
    StoreUIController::OnClickBackButton.Add(this, &MapNavigation::OpenCursors);
    MoneySpawner::OnCollectedAllMoneys.Add(this, &MapNavigation::OpenCursors);
}

// Mirrors OnEnable entry by entry; a handler left on a static event would still be called after
// this component is gone.
void MapNavigation::OnDisable() {
    LevelLoader::OnEnteredZone.Remove(this, &MapNavigation::CloseCursorsOnEnteredZone);
    MapController::OnLoadedNextMap.Remove(this, &MapNavigation::UpdateTargets);
    MapController::OnOpenedMap.Remove(this, &MapNavigation::OpenLastCursor);
    GameManager::OnStartGame.Remove(this, &MapNavigation::OpenCursors);
    LevelPopupController::OnClickBackButton.Remove(this, &MapNavigation::OpenCursors);
    ShopManager::OnEnterShop.Remove(this, &MapNavigation::CloseCursors);
    ShopManager::OnExitShop.Remove(this, &MapNavigation::OpenCursors);
    StoreButtonController::OnClickStoreButton.Remove(this, &MapNavigation::CloseCursors);
    StoreUIController::OnClickBackButton.Remove(this, &MapNavigation::OpenCursors);
    MoneySpawner::OnCollectedAllMoneys.Remove(this, &MapNavigation::OpenCursors);
}

void MapNavigation::CollectTargets() {
    // Without this the cursors of the map before would stay in the list and count in
    // OpenLastCursor's comparison.
    _targets.clear();
    for (LevelCursor* cursor : FindObjectsOfType<LevelCursor>()) _targets.emplace_back(cursor->sceneObject());
}

// The event hands over a DTO that closing has no use for; this wrapper fits its signature and
// leaves CloseCursors free for the events without one.
void MapNavigation::CloseCursorsOnEnteredZone(const LevelLoader::DTO&) { CloseCursors(); }

void MapNavigation::CloseCursors() {
    for (auto& target : _targets)
        if (target) target->SetActive(false);
}

void MapNavigation::OpenCursors() {
    for (auto& target : _targets) {
        if (!target) continue;
        // Only the direct parent is asked for a panel. The cursor of a blocked panel is left as it
        // is, not hidden here.
        Transform* parent = target->transform().parent();
        auto* panel = parent ? parent->sceneObject()->GetComponent<LevelPanelController>() : nullptr;
        if (!panel || !panel->IsBlock()) target->SetActive(true);
    }
}

void MapNavigation::UpdateTargets() {
    CollectTargets();
    OpenCursors();
}

void MapNavigation::OpenLastCursor() {
    if (!_lastTarget) return;
    // The remainder is compared with the number of cursors collected: with 5 cursors, level 5 or
    // 25 (25 % 20 = 5) leaves _lastTarget as it is, while level 6 switches it on.
    if (Prefs::CurrentLevel() % kLevelsPerCycle != static_cast<int>(_targets.size())) _lastTarget->SetActive(true);
}
