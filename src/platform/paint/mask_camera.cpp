/*
 * Enters the component in the paint registry while enabled; leaving tolerates a registry that no
 * longer exists.
 */
#include "platform/paint/mask_camera.h"

#include "platform/object/component_registry.h"
#include "platform/paint/paint_registry.h"

REGISTER_COMPONENT(MaskCamera);

void MaskCamera::OnEnable() { PaintRegistry::Current().Add(this); }

void MaskCamera::OnDisable() {
    if (auto* r = PaintRegistry::Find()) r->Remove(this);
}
