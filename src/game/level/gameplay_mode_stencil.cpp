/*
 * Switches the stencil object and its controller on and off as a pair, starting with both off.
 */
#include "game/level/gameplay_mode_stencil.h"

#include "game/stencil/stencil.h"
#include "game/stencil/stencil_controller.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

REGISTER_COMPONENT(StencilMode);

void StencilMode::Awake() {
    if (_stencil) _stencil->sceneObject()->SetActive(false);
    if (_stencilController) _stencilController->SetEnabled(false);
}

void StencilMode::OnEnter(const Item::MenuItem::DTO* menuItemDTO) {
    GameplayMode::OnEnter(menuItemDTO);
    if (_stencilController) _stencilController->SetEnabled(true);
    if (!_stencil) return;
    // Activated before it gets the record, so SetStencil works on an active object. The record is
    // passed on as it came, null included.
    _stencil->sceneObject()->SetActive(true);
    _stencil->SetStencil(menuItemDTO);
}

void StencilMode::OnExit() {
    GameplayMode::OnExit();
    if (_stencilController) _stencilController->SetEnabled(false);
    if (_stencil) _stencil->sceneObject()->SetActive(false);
}
