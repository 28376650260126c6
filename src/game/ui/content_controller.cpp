#include "game/ui/content_controller.h"

#include <typeinfo>

#include "game/level/prefs.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"

REGISTER_COMPONENT(ContentController);

void ContentController::OnEnable() {
    if (!_activeMenuItem) {
        if (!_firstSelectedItem && transform().childCount() > 0)
            _firstSelectedItem.Reset(transform().GetChild(0)->sceneObject()->GetComponent<Item::MenuItem>());
        _activeMenuItem = _firstSelectedItem;
    }
    // A list still empty (the inventory fills it at the level's start) has
    // nothing to give back yet; it takes its first item the next time.
    const bool silent = sceneObject()->name() == kStencilContent && Prefs::StencilTutorial() != 1;
    if (_activeMenuItem && !silent) _activeMenuItem->FireEvent();
    Item::MenuItem::OnClick.Add(this, &ContentController::ChangeActiveItem);
}

void ContentController::OnDisable() { Item::MenuItem::OnClick.Remove(this, &ContentController::ChangeActiveItem); }

void ContentController::ChangeActiveItem(const Item::MenuItem::DTO* record) {
    if (!record || !record->itemTransform || !_firstSelectedItem) return;
    auto* item = record->itemTransform->sceneObject()->GetComponent<Item::MenuItem>();
    // Only the items of this list's kind: a tap in another list leaves it.
    if (item && typeid(*item) == typeid(*_firstSelectedItem.get())) _activeMenuItem.Reset(item);
}
