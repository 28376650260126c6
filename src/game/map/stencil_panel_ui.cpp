/*
 * Clones its own object as a popup row and puts the record's sprite on the clone's image.
 */
#include "game/map/stencil_panel_ui.h"

#include "platform/object/component_registry.h"
#include "platform/object/lifetime.h"

REGISTER_COMPONENT(StencilPanelUI);

SceneObject* StencilPanelUI::CreateUIObject(const std::shared_ptr<InventoryData>& data) {
    auto stencil = std::dynamic_pointer_cast<InventoryStencilData>(data);
    // Null here means an empty record or one of another kind.
    if (!stencil) return nullptr;
    SceneObject* row = Instantiate(sceneObject());
    auto* copy = row ? row->GetComponent<StencilPanelUI>() : nullptr;
    if (copy && copy->_stencilImage) copy->_stencilImage->SetSprite(stencil->sprite.get());
    return row;
}
