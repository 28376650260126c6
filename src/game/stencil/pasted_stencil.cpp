#include "game/stencil/pasted_stencil.h"

#include "game/extras/haptic.h"
#include "game/stencil/stencil_buttons.h"
#include "platform/input/input.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"

REGISTER_COMPONENT(PastedStencil);

void PastedStencil::Update() {
    if (!Input::GetMouseButtonUp(0) || transform().children().empty()) return;
    Transform* hit = StencilButtons::PickUnderPointer(_3dButtonLayer);
    if (!hit || hit->sceneObject()->name() != StencilButtons::kCancelButton) return;
    DanfelHub::Haptic::Selection();
    StencilButtons::Remove(transform().children().front());
}
