/*
 * Registers the settings component and fits a model with a trigger box; a model already holding
 * any BoxCollider is left unchanged.
 */
#include "game/taping/tape_machine_model_settings.h"

#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/physics/box_collider.h"

REGISTER_COMPONENT(TapeMachineModelSettings);

void AddTapeGuideTrigger(SceneObject& model) {
    if (model.GetComponent<BoxCollider>()) return;
    auto* box = model.AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {1.f, 1.f, 6.f};
}
