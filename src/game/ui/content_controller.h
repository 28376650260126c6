#pragma once
#include "game/shared/menu_item.h"
#include "platform/object/component.h"
#include "platform/object/object.h"

// Sits on one list of the tool menu (colours, sizes, stencils) and gives the
// tool back the list's last chosen item whenever the list is shown again, so
// opening the size tab puts back the size the brush had.
class ContentController : public Component {
public:
    // The list named so selects nothing by itself until the stencil hint
    // has been shown: the hint points the player at a stencil first.
    static constexpr const char* kStencilContent = "Stencil Content";

    Ref<Item::MenuItem> _firstSelectedItem;
    Ref<Item::MenuItem> _activeMenuItem;
    FIELDS(_firstSelectedItem, _activeMenuItem)

    Item::MenuItem* ActiveMenuItem() const { return _activeMenuItem.get(); }
    void ChangeActiveItem(const Item::MenuItem::DTO* record);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
