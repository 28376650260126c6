/*
 * Removes the pressed stencil when a tap both starts and ends on its cancel button. The button
 * found on pointer down is remembered across frames and compared with the one found on pointer up.
 */
#include "game/stencil/pasted_stencil.h"

#include "game/extras/haptic.h"
#include "game/stencil/stencil_buttons.h"
#include "platform/input/input.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"

REGISTER_COMPONENT(PastedStencil);

namespace {

Transform* CancelButtonUnderPointer(uint32_t layers) {
    Transform* hit = StencilButtons::PickUnderPointer(layers);
    return hit && hit->sceneObject()->name() == StencilButtons::kCancelButton ? hit : nullptr;
}

}  // namespace

void PastedStencil::Update() {
    if (Input::GetMouseButtonDown(0))
        _pressedButton.Reset(transform().children().empty() ? nullptr : CancelButtonUnderPointer(_3dButtonLayer));
    if (!Input::GetMouseButtonUp(0)) return;
    Transform* pressed = _pressedButton.get();
    // Cleared before the checks, so a press counts for one release at most, even when that release
    // does nothing.
    _pressedButton.Reset(nullptr);
    if (!pressed || transform().children().empty()) return;
    if (CancelButtonUnderPointer(_3dButtonLayer) != pressed) return;
    DanfelHub::Haptic::Selection();
    StencilButtons::Remove(transform().children().front());
}
