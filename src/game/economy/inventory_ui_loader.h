#pragma once
#include "game/shared/inventory_data.h"
#include "game/ui/paint_item.h"
#include "game/ui/stencil_item.h"
#include "platform/loop/event.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/transform.h"

// Fills the tool menu with the owned colours and stencils at every level
// start. Items are only ever added: a record that already has its button
// (the same record object) gets no second one.
class InventoryUiLoader : public Component {
public:
    // Raised after the menu has been filled.
    static inline Event<> OnLoadedDatas;

    Ref<Transform> _colorContent;
    Ref<Transform> _stencilContent;
    Ref<Item::PaintItem> _paintItem;
    Ref<Item::StencilItem> _stencilItem;
    InventoryDataList _loadedDatas;
    FIELDS(_colorContent, _stencilContent, _paintItem, _stencilItem)

    void LoadDatas();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void AddColorItem(const InventoryColorData& record);
    void AddStencilItem(InventoryStencilData& record);
};
