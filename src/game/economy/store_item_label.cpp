/*
 * Supplies the store's caption: the label builds an item's blurb from its tool, and the caption
 * looks up the displayed item's label after each frame's updates and copies both texts out.
 */
#include "game/economy/store_item_label.h"

#include "game/economy/store_ui_controller.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

REGISTER_COMPONENT(StoreItemLabel);
REGISTER_COMPONENT(StoreItemCaption);

std::string StoreItemLabel::Blurb() const {
    if (_tool == "brush") return "A new look for your brush: it paints just the same";
    return "A new look for your " + _tool + ": it tapes just the same";
}

void StoreItemCaption::LateUpdate() {
    StoreItem* item = _store ? _store->CurrentItem() : nullptr;
    // With no store, item or label, both strings stay empty, which clears the previous item's
    // texts.
    const StoreItemLabel* label = item ? item->sceneObject()->GetComponent<StoreItemLabel>() : nullptr;
    const std::string name = label ? label->_name : std::string();
    const std::string blurb = label ? label->Blurb() : std::string();
    // Written only when it changes: a changed text is laid out again.
    if (_name && _name->text() != name) _name->SetText(name);
    if (_blurb && _blurb->text() != blurb) _blurb->SetText(blurb);
}
