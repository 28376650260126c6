/*
 * Runs the panel's extensions at each enable, looking them up afresh so that the list matches the
 * object's current components.
 */
#include "game/extras/win_panel_control.h"

#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

REGISTER_COMPONENT(WinPanelControl);

std::vector<IExtension*> WinPanelControl::extensions() const { return sceneObject()->GetComponents<IExtension>(); }

void WinPanelControl::OnEnable() {
    for (IExtension* extension : extensions()) extension->RunExtension();
}
