/*
 * Moves one shared outline object between tool menu items. Both handlers listen to the same click
 * event: SetOutline places the frame and SetActiveOutline decides whether it shows, and neither
 * relies on running first.
 */
#include "game/painting/outline_controller.h"

#include "game/ui/brush_choice.h"
#include "game/ui/tape_item.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"

REGISTER_COMPONENT(OutlineController);

void OutlineController::OnEnable() {
    Item::MenuItem::OnClick.Add(this, &OutlineController::SetOutline);
    Item::MenuItem::OnClick.Add(this, &OutlineController::SetActiveOutline);
}

void OutlineController::OnDisable() {
    Item::MenuItem::OnClick.Remove(this, &OutlineController::SetOutline);
    Item::MenuItem::OnClick.Remove(this, &OutlineController::SetActiveOutline);
}

void OutlineController::SetOutline(const Item::MenuItem::DTO* dto) {
    if (!_outline || !dto || !dto->itemTransform || !Item::IsBrushChoice(dto)) return;
    // Position and scale are reset after the reparenting, so the frame sits at the item's origin
    // at unit scale whatever item held it before.
    _outline->SetParent(dto->itemTransform, false);
    _outline->SetLocalPosition(Vec3(0.f));
    _outline->SetLocalScale(Vec3(1.f));
}

void OutlineController::SetActiveOutline(const Item::MenuItem::DTO* dto) {
    // A record that is neither a brush choice nor the tape tool leaves the visibility unchanged.
    if (!_outline || !dto) return;
    if (Item::IsBrushChoice(dto)) _outline->sceneObject()->SetActive(true);
    else if (dynamic_cast<const Item::TapeItem::TapeItemDTO*>(dto)) _outline->sceneObject()->SetActive(false);
}
