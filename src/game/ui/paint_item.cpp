/*
 * Shows a paint colour on its image and, when fired, sends that colour out in a record through
 * OnClicked.
 */
#include "game/ui/paint_item.h"

#include "game/extras/haptic.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/ui/image.h"

REGISTER_COMPONENT_AS(Item::PaintItem, "PaintItem");

namespace Item {

void PaintItem::Awake() {
    if (_colorImage) _colorImage->SetColor(_color);
    // The base call hooks up the button; without it a tap would not fire this item.
    MenuItem::Awake();
}

void PaintItem::SetColor(const ::Color& color) {
    _color = color;
    if (_colorImage) _colorImage->SetColor(_color);
}

void PaintItem::FireEvent() {
    DanfelHub::Haptic::Selection();
    const PaintItemDTO record(&transform(), _color);
    OnClicked(&record);
}

}  // namespace Item
