#include "platform/paint/paint_mask.h"

#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/paint/paint_registry.h"
#include "platform/render/mesh_filter.h"

REGISTER_COMPONENT(PaintMask);

Mesh* PaintMask::mesh() const {
    auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->mesh.get() : nullptr;
}

void PaintMask::OnEnable() { PaintRegistry::Current().Add(this); }

void PaintMask::OnDisable() {
    if (auto* r = PaintRegistry::Find()) r->Remove(this);
}
