/*
 * Switches the tape machine, its creator and its controller as one set, off at creation and on
 * from entry to exit. Awake stores the machine's position, and each entry moves it back there
 * before the tools come on.
 */
#include "game/level/gameplay_mode_taping.h"

#include "game/taping/tape_creator.h"
#include "game/taping/tape_machine_controller.h"
#include "platform/object/component_registry.h"

REGISTER_COMPONENT_AS(Gameplay::Mode::TapingMode, "TapingMode");

namespace Gameplay::Mode {

void TapingMode::Awake() {
    if (_tapeMachine) _firstPos = _tapeMachine->transform().position();
    SetToolsOn(false);
}

void TapingMode::OnEnter(const Item::MenuItem::DTO*) {
    if (_tapeMachine) _tapeMachine->transform().SetPosition(_firstPos);
    SetToolsOn(true);
}

void TapingMode::OnExit() { SetToolsOn(false); }

void TapingMode::SetToolsOn(bool on) {
    if (_tapeMachine) _tapeMachine->SetActive(on);
    if (_tapeCreator) _tapeCreator->SetEnabled(on);
    if (_tapeMachineController) _tapeMachineController->SetEnabled(on);
}

}  // namespace Gameplay::Mode
