/*
 * Shrinks the row's items to equal squares that share its width, whenever OnLoadedDatas is raised
 * while the component is enabled.
 */
#include "game/levels/menu_row.h"

#include <algorithm>

#include "game/economy/inventory_ui_loader.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

REGISTER_COMPONENT(MenuRow);

void MenuRow::OnEnable() { InventoryUiLoader::OnLoadedDatas.Add(this, &MenuRow::Fit); }

void MenuRow::OnDisable() { InventoryUiLoader::OnLoadedDatas.Remove(this, &MenuRow::Fit); }

void MenuRow::Fit() {
    auto* row = GetComponent<RectTransform>();
    if (!row) return;
    int count = 0;
    for (int i = 0; i < transform().childCount(); ++i)
        if (transform().GetChild(i)->sceneObject()->activeSelf()) ++count;
    // With nothing showing there is nothing to size, and the division below needs a count of at
    // least one.
    if (count == 0) return;
    const float width = row->sizeDelta().x;
    // The gaps come off the width first: five items in a width of 500 get (500 - 80) / 5 = 84,
    // while three would get 153 and stay at 100.
    const float size = std::min(_itemSize, (width - _spacing * static_cast<float>(count - 1)) / static_cast<float>(count));
    for (int i = 0; i < transform().childCount(); ++i)
        if (auto* item = transform().GetChild(i)->sceneObject()->GetComponent<RectTransform>()) item->SetSizeDelta({size, size});
    // Laid out at once: the new items were made on top of each other.
    if (auto* layout = GetComponent<LayoutGroup>()) layout->Arrange();
}
