/*
 * Puts the stencil's picture on its image at wake-up and, when fired, sends out a record pointing
 * at the template.
 */
#include "game/ui/stencil_item.h"

#include "game/extras/haptic.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"

REGISTER_COMPONENT_AS(Item::StencilItem, "StencilItem");

namespace Item {

void StencilItem::Awake() {
    // The class applies the sprite only here, so a later SetStencilSprite does not by itself
    // change the picture.
    if (_image) _image->SetSprite(_stencilSprite.get());
    MenuItem::Awake();
}

void StencilItem::FireEvent() {
    DanfelHub::Haptic::Selection();
    const StencilItemDTO record(&transform(), _stencil.get());
    OnClicked(&record);
}

}  // namespace Item
