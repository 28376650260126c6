/*
 * Ties a menu item to the button on its own object: a tap runs FireEvent, whose base version only
 * plays a haptic, while OnClicked passes a record to OnClick's listeners.
 */
#include "game/shared/menu_item.h"

#include "game/extras/haptic.h"
#include "platform/object/scene_object.h"
#include "platform/ui/button.h"

namespace Item {

void MenuItem::Awake() {
    if (auto* button = GetComponent<Button>()) button->onClick.AddListener(this, &MenuItem::FireEvent);
}

void MenuItem::OnDestroy() {
    if (auto* button = GetComponent<Button>()) button->onClick.RemoveListener(this, &MenuItem::FireEvent);
}

void MenuItem::FireEvent() { DanfelHub::Haptic::Selection(); }

void MenuItem::OnClicked(const DTO* dto) { OnClick.Raise(dto); }

}  // namespace Item
