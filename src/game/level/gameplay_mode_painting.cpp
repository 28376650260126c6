#include "game/level/gameplay_mode_painting.h"

#include "game/painting/brush.h"
#include "game/painting/brush_controller.h"
#include "game/painting/paintter.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

REGISTER_COMPONENT_AS(Gameplay::Mode::PaintingMode, "PaintingMode");

namespace Gameplay::Mode {

void PaintingMode::Awake() {
    if (_brush) _firstPos = _brush->transform().position();
    SetToolsOn(false);
}

void PaintingMode::OnEnter(const Item::MenuItem::DTO* menuItemDTO) {
    if (_brush) _brush->transform().SetPosition(_firstPos);
    SetToolsOn(true);
    // The brush was inactive when the click that brought us here was raised,
    // so it never heard it: hand it the choice directly.
    if (menuItemDTO && _brush) _brush->SetBrush(menuItemDTO);
}

void PaintingMode::OnExit() { SetToolsOn(false); }

void PaintingMode::SetToolsOn(bool on) {
    if (_brush) _brush->sceneObject()->SetActive(on);
    if (_paintter) _paintter->SetEnabled(on);
    if (_brushController) _brushController->SetEnabled(on);
}

}  // namespace Gameplay::Mode
