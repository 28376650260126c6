#include "game/map/shown_on_map.h"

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
}

void ShownOnMap::OnDisable() {
    LevelLoader::OnLoadedLevel.Remove(this, &ShownOnMap::LevelLoaded);
    MapController::OnOpeningMap.Remove(this, &ShownOnMap::MapOpening);
    ShopManager::OnEnterShop.Remove(this, &ShownOnMap::MapClosing);
    ShopManager::OnExitShop.Remove(this, &ShownOnMap::ShopClosed);
}

void ShownOnMap::Show(bool shown) {
    for (auto& target : _targets)
        if (target) target->SetActive(shown);
}
