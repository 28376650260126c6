#include "game/level_builder/menu_row.h"

#include <algorithm>

#include "game/economy/inventory_ui_loader.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

REGISTER_COMPONENT(MenuRow);

void MenuRow::OnEnable() {
    InventoryUiLoader::OnLoadedDatas.Add(this, &MenuRow::Fit);
    Fit();
}

void MenuRow::OnDisable() { InventoryUiLoader::OnLoadedDatas.Remove(this, &MenuRow::Fit); }

void MenuRow::Fit() {
    auto* row = GetComponent<RectTransform>();
    if (!row) return;
    float width = 0.f;
    int count = 0;
    for (int i = 0; i < transform().childCount(); ++i) {
        SceneObject* item = transform().GetChild(i)->sceneObject();
        auto* rect = item->GetComponent<RectTransform>();
        if (!item->activeSelf() || !rect) continue;
        width += rect->sizeDelta().x;
        ++count;
    }
    if (count > 0) width += _spacing * static_cast<float>(count - 1);
    row->SetSizeDelta({width, row->sizeDelta().y});
    // Laid out at once: new items were made on top of each other, and a row
    // on a hidden tab is not laid out by the frame.
    if (auto* layout = GetComponent<LayoutGroup>()) layout->Arrange();
}
