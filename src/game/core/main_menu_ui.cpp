/*
 * Follows the shop and store events by switching the menu's child objects off and on. Only the
 * children are switched, not the menu's own object, so the component stays subscribed and can hear
 * the event that brings them back. OnEnable and OnDisable must list the same four pairs.
 */
#include "game/core/main_menu_ui.h"

#include "game/economy/shop_manager.h"
#include "game/economy/store_button_controller.h"
#include "game/economy/store_ui_controller.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

namespace DF::Loader {

void MainMenuUI::OnEnable() {
    ShopManager::OnEnterShop.Add(this, &MainMenuUI::CloseChilds);
    ShopManager::OnExitShop.Add(this, &MainMenuUI::OpenChilds);
    StoreUIController::OnClickBackButton.Add(this, &MainMenuUI::OpenChilds);
    StoreButtonController::OnClickStoreButton.Add(this, &MainMenuUI::CloseChilds);
}

void MainMenuUI::OnDisable() {
    ShopManager::OnEnterShop.Remove(this, &MainMenuUI::CloseChilds);
    ShopManager::OnExitShop.Remove(this, &MainMenuUI::OpenChilds);
    StoreUIController::OnClickBackButton.Remove(this, &MainMenuUI::OpenChilds);
    StoreButtonController::OnClickStoreButton.Remove(this, &MainMenuUI::CloseChilds);
}

void MainMenuUI::OpenChilds() {
    for (Transform* child : transform().children()) child->sceneObject()->SetActive(true);
}

// _money is matched by identity among the direct children. If it is unset or sits deeper in the
// tree, it spares no child.
void MainMenuUI::CloseChilds() {
    for (Transform* child : transform().children())
        if (child->sceneObject() != _money.get()) child->sceneObject()->SetActive(false);
}

}  // namespace DF::Loader

REGISTER_COMPONENT_AS(DF::Loader::MainMenuUI, "MainMenuUI");
