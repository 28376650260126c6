/*
 * Recognises brush choices by the record's dynamic type; a null record fails both casts and gives
 * false.
 */
#include "game/ui/brush_choice.h"

#include "game/ui/density_item.h"
#include "game/ui/paint_item.h"

namespace Item {

bool IsBrushChoice(const MenuItem::DTO* dto) {
    return dynamic_cast<const PaintItem::PaintItemDTO*>(dto) || dynamic_cast<const DensityItem::DensityItemDTO*>(dto);
}

}  // namespace Item
