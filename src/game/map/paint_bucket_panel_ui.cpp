/*
 * Clones its own object as a popup row and tints the image the clone refers to.
 */
#include "game/map/paint_bucket_panel_ui.h"

#include "platform/object/component_registry.h"
#include "platform/object/lifetime.h"

REGISTER_COMPONENT(PaintBucketPanelUI);

SceneObject* PaintBucketPanelUI::CreateUIObject(const std::shared_ptr<InventoryData>& data) {
    auto color = std::dynamic_pointer_cast<InventoryColorData>(data);
    // An empty record also casts to null, so this one test covers both refusals.
    if (!color) return nullptr;
    SceneObject* row = Instantiate(sceneObject());
    auto* copy = row ? row->GetComponent<PaintBucketPanelUI>() : nullptr;
    if (copy && copy->_bucketPaintImage) copy->_bucketPaintImage->SetColor(color->color);
    return row;
}
