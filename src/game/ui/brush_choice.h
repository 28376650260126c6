#pragma once
#include "game/shared/menu_item.h"

namespace Item {

// Whether a tool-menu choice is for the brush: a paint colour or a brush size.
bool IsBrushChoice(const MenuItem::DTO* dto);

}  // namespace Item
