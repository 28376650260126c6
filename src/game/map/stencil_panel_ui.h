#pragma once
#include "game/map/required_item_ui.h"
#include "platform/object/object.h"
#include "platform/ui/image.h"

// A popup row for a stencil: the stencil's picture.
class StencilPanelUI : public RequiredItemUI {
public:
    Ref<Image> _stencilImage;
    FIELDS(_stencilImage)

    SceneObject* CreateUIObject(const std::shared_ptr<InventoryData>& data) override;
};
