/*
 * Ties the visibility of a set of objects to game events: while enabled, the component listens for
 * level, map, shop, end-panel and menu events, and its handlers turn them into calls to Show.
 */
#include "game/map/shown_on_map.h"

#include "game/core/danfel_event_handler.h"
#include "game/core/ui_loop.h"
#include "game/economy/shop_manager.h"
#include "game/map/map_controller.h"
#include "platform/object/component_registry.h"

REGISTER_COMPONENT(ShownOnMap);

void ShownOnMap::OnEnable() {
    LevelLoader::OnLoadedLevel.Add(this, &ShownOnMap::LevelLoaded);
    MapController::OnOpeningMap.Add(this, &ShownOnMap::MapOpening);
    // The shop is a set of its own: the map's hints wait until it closes.
    ShopManager::OnEnterShop.Add(this, &ShownOnMap::MapClosing);
    ShopManager::OnExitShop.Add(this, &ShownOnMap::ShopClosed);
    DF::Handlers::DanfelEventHandler::OnEndGameHandler.Add(this, &ShownOnMap::EndPanelOpening);
    DF::Loader::UI_Loop::OnChangeUI.Add(this, &ShownOnMap::MenuChanged);
}

// The events are static, so each handler added in OnEnable is removed here; a new subscription
// needs a line in both.
void ShownOnMap::OnDisable() {
    LevelLoader::OnLoadedLevel.Remove(this, &ShownOnMap::LevelLoaded);
    MapController::OnOpeningMap.Remove(this, &ShownOnMap::MapOpening);
    ShopManager::OnEnterShop.Remove(this, &ShownOnMap::MapClosing);
    ShopManager::OnExitShop.Remove(this, &ShownOnMap::ShopClosed);
    DF::Handlers::DanfelEventHandler::OnEndGameHandler.Remove(this, &ShownOnMap::EndPanelOpening);
    DF::Loader::UI_Loop::OnChangeUI.Remove(this, &ShownOnMap::MenuChanged);
}

// Empty references are skipped. The flags are not read here, so the caller must already have
// weighed them.
void ShownOnMap::Show(bool shown) {
    for (auto& target : _targets)
        if (target) target->SetActive(shown);
}
