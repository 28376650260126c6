/*
 * Ties a mask's presence in the paint registry to its being enabled, and lets a caller push its
 * redraw to the registered paintables at once through MarkChanged.
 */
#include "platform/paint/paint_mask.h"

#include <algorithm>

#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/paint/paint_registry.h"
#include "platform/paint/paintable_texture.h"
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

void PaintMask::MarkChanged() {
    PaintRegistry* registry = PaintRegistry::Find();
    if (!registry) return;
    const auto& masks = registry->masks();
    if (std::find(masks.begin(), masks.end(), this) == masks.end()) return;
    // A copy, so the loop stays valid even if the registry's list changes while the paintables
    // refresh.
    const std::vector<PaintableTexture*> paintables = registry->paintables();
    for (PaintableTexture* p : paintables) p->RefreshMask(this, true);
}
