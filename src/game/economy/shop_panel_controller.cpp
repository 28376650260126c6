/*
 * Fills the ring while the player stands in the zone and raises OnEnteredZone when it completes.
 */
#include "game/economy/shop_panel_controller.h"

#include "platform/object/component_registry.h"
#include "platform/physics/collider.h"

REGISTER_COMPONENT(ShopPanelController);

namespace {
bool IsPlayer(Collider* other) { return other && other->sceneObject() && other->sceneObject()->CompareTag("Player"); }
}  // namespace

void ShopPanelController::OnTriggerEnter(Collider* other) {
    if (!IsPlayer(other) || _visitDone) return;
    RunFill([this] {
        // Set before the event, so that a trigger entry caused by its handlers finds the visit
        // done.
        _visitDone = true;
        OnEnteredZone.Raise();
        StopFill();
    });
}

void ShopPanelController::OnTriggerExit(Collider* other) {
    if (!IsPlayer(other)) return;
    _visitDone = false;
    StopFill();
}
