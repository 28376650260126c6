#include "game/stencil/stencil_controller.h"

#include "game/stencil/stencil.h"
#include "game/ui/input_manager.h"
#include "platform/object/component_registry.h"
#include "platform/object/transform.h"

REGISTER_COMPONENT(StencilController);

namespace {

// Below the minimum takes the minimum, else above the maximum takes the maximum.
float Bound(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

}  // namespace

void StencilController::OnEnable() {
    InputManager::OnPointerDown.Add(this, &StencilController::OpenMovement);
    InputManager::OnPointerUp.Add(this, &StencilController::CloseMovement);
}

void StencilController::OnDisable() {
    InputManager::OnPointerDown.Remove(this, &StencilController::OpenMovement);
    InputManager::OnPointerUp.Remove(this, &StencilController::CloseMovement);
    _isMoveable = false;
}

void StencilController::OpenMovement() { _isMoveable = true; }

void StencilController::CloseMovement() { _isMoveable = false; }

void StencilController::Update() {
    if (!_isMoveable || !_stencil) return;
    Transform* current = _stencil->CurrentStencil();
    InputManager* input = InputManager::Instance();
    if (!current || !input) return;
    _newPos = Vec3(input->DeltaX() * kDragFactor, input->DeltaY() * kDragFactor, 0.f);
    const Vec3 p = current->position();
    current->SetPosition(Vec3(Bound(p.x + _newPos.x, _minMovementBorder.x, _maxMovementBorder.x),
                              Bound(p.y + _newPos.y, _minMovementBorder.y, _maxMovementBorder.y), p.z));
}
