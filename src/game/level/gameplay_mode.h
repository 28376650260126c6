#pragma once
#include "game/shared/menu_item.h"
#include "platform/object/component.h"

namespace Gameplay::Mode {

// One way of working on the wall (brush, tape machine, stencil). Entering
// switches the mode's tools on, exiting switches them off, so exactly one
// set of tools listens at a time.
class GameplayMode : public Component {
public:
    // The mode becomes current; the record of the clicked menu item, or none.
    virtual void OnEnter(const Item::MenuItem::DTO* menuItemDTO);
    // The mode stops being current.
    virtual void OnExit();

protected:
    GameplayMode() = default;
};

}  // namespace Gameplay::Mode
