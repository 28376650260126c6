/*
 * On each enabling, looks up one extension on its own object and runs it; without one, nothing
 * happens.
 */
#include "game/extras/fail_panel_controller.h"

#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

REGISTER_COMPONENT(FailPanelController);

IExtension* FailPanelController::passType() const { return sceneObject()->GetComponent<IExtension>(); }

void FailPanelController::OnEnable() {
    if (IExtension* extension = passType()) extension->RunExtension();
}
