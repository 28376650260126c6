/*
 * Builds one object that carries the three gameplay modes, their manager and the workbench
 * session, and wires them to tools held in the rig parts. The pointers are read as they stand at
 * the call, so the tools, the curler and the menu must be built first.
 */
#include "game/level/gameplay_mode_manager.h"
#include "game/level/gameplay_mode_painting.h"
#include "game/level/gameplay_mode_stencil.h"
#include "game/level/gameplay_mode_taping.h"
#include "game/tool_rigs/rig_parts.h"
#include "game/workbench/workbench_session.h"

namespace ToolRigs {

::Gameplay::GameplayModeManager* Modes(RigParts& parts) {
    auto* modes = SceneObject::Create("Gameplay Modes", &parts.root->transform());

    auto* painting = modes->AddComponent<::Gameplay::Mode::PaintingMode>();
    painting->_brush.Reset(parts.brush);
    painting->_paintter.Reset(parts.paintter);
    painting->_brushController.Reset(parts.brushController);

    auto* taping = modes->AddComponent<::Gameplay::Mode::TapingMode>();
    taping->_tapeMachine.Reset(parts.tapeMachine);
    taping->_tapeCreator.Reset(parts.tapeCreator);
    taping->_tapeMachineController.Reset(parts.tapeMachineController);

    auto* stencil = modes->AddComponent<StencilMode>();
    stencil->_stencil.Reset(parts.stencil);
    stencil->_stencilController.Reset(parts.stencilController);

    // Comes after the modes because it takes a reference to all three.
    auto* manager = modes->AddComponent<::Gameplay::GameplayModeManager>();
    manager->_paintingMode.Reset(painting);
    manager->_tapingMode.Reset(taping);
    manager->_stencilMode.Reset(stencil);
    return manager;
}

void Gameplay(RigParts& parts) {
    ::Gameplay::GameplayModeManager* manager = Modes(parts);
    auto* session = manager->sceneObject()->AddComponent<WorkbenchSession>();
    session->_gameplayModeManager.Reset(manager);
    session->_tapeCurler.Reset(parts.tapeCurler);
    // Menu creates this button only when the setup asks for it, so a rig can have none.
    session->_ripButton.Reset(parts.ripButton);
}

}  // namespace ToolRigs
