#include "game/core/main_menu_ui.h"

#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

namespace DF::Loader {

void MainMenuUI::OpenChilds() {
    for (Transform* child : transform().children()) child->sceneObject()->SetActive(true);
}

void MainMenuUI::CloseChilds() {
    for (Transform* child : transform().children())
        if (child->sceneObject() != _money.get()) child->sceneObject()->SetActive(false);
}

}  // namespace DF::Loader

REGISTER_COMPONENT_AS(DF::Loader::MainMenuUI, "MainMenuUI");
