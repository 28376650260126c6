/*
 * Sends a tapped size as a record on the stack, so listeners may read it only during the call.
 */
#include "game/ui/density_item.h"

#include "game/extras/haptic.h"
#include "platform/object/component_registry.h"

REGISTER_COMPONENT_AS(Item::DensityItem, "DensityItem");

namespace Item {

void DensityItem::FireEvent() {
    DanfelHub::Haptic::Selection();
    const DensityItemDTO record(&transform(), _thickness);
    OnClicked(&record);
}

}  // namespace Item
