#pragma once
#include "game/level/gameplay_mode.h"
#include "game/stencil/stencil.h"
#include "game/stencil/stencil_controller.h"
#include "platform/object/object.h"

// Placing a stencil: the stencil tool is active and its controller follows
// the drag only while this is the current mode.
class StencilMode : public Gameplay::Mode::GameplayMode {
public:
    Ref<Stencil> _stencil;
    Ref<StencilController> _stencilController;
    FIELDS(_stencil, _stencilController)

    // Opens the chosen stencil (the tool ignores records of other kinds).
    void OnEnter(const Item::MenuItem::DTO* menuItemDTO) override;
    void OnExit() override;

protected:
    void Awake() override;
};
