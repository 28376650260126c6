#pragma once
#include "game/map/required_item_ui.h"
#include "platform/object/object.h"
#include "platform/ui/image.h"

// A popup row for a paint colour: a bucket tinted with the colour.
class PaintBucketPanelUI : public RequiredItemUI {
public:
    Ref<Image> _bucketPaintImage;
    FIELDS(_bucketPaintImage)

    SceneObject* CreateUIObject(const std::shared_ptr<InventoryData>& data) override;
};
