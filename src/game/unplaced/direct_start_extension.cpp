/*
 * Does nothing unless a UI_Loop is found with a non-zero index and a MainMenuUI sits on this same
 * object; a missing one is passed over silently.
 */
#include "game/unplaced/direct_start_extension.h"

#include "game/core/main_menu_ui.h"
#include "game/core/ui_loop.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/scene/find.h"

REGISTER_COMPONENT(DirectStartExtension);

void DirectStartExtension::RunExtension() {
    auto* loop = FindObjectOfType<DF::Loader::UI_Loop>();
    if (!loop || loop->_uiIndex == 0) return;
    if (auto* menu = GetComponent<DF::Loader::MainMenuUI>()) menu->OnClickStartGameButton();
}
