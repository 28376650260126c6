/*
 * Presses and releases only flip a flag; the per-frame update does the moving while it is set,
 * passing the halved drag and the two borders to MoveWithin.
 */
#include "game/stencil/stencil_controller.h"

#include "game/stencil/stencil.h"
#include "game/input/input_manager.h"
#include "game/util/move_within.h"
#include "platform/object/component_registry.h"
#include "platform/object/transform.h"

REGISTER_COMPONENT(StencilController);

void StencilController::OnEnable() {
    InputManager::OnPointerDown.Add(this, &StencilController::OpenMovement);
    InputManager::OnPointerUp.Add(this, &StencilController::CloseMovement);
}

void StencilController::OnDisable() {
    InputManager::OnPointerDown.Remove(this, &StencilController::OpenMovement);
    InputManager::OnPointerUp.Remove(this, &StencilController::CloseMovement);
    // A release that comes while this is disabled goes unheard, so a flag left set would have the
    // stencil follow the drag on re-enabling.
    _isMoveable = false;
}

void StencilController::OpenMovement() { _isMoveable = true; }

void StencilController::CloseMovement() { _isMoveable = false; }

void StencilController::Update() {
    if (!_isMoveable || !_stencil) return;
    Transform* current = _stencil->CurrentStencil();
    InputManager* input = InputManager::Instance();
    if (!current || !input) return;
    // A drag of (0.4, -0.2) becomes a step of (0.2, -0.1, 0).
    _newPos = Vec3(input->DeltaX() * kDragFactor, input->DeltaY() * kDragFactor, 0.f);
    MoveWithin(*current, _newPos, _minMovementBorder, _maxMovementBorder);
}
