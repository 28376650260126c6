#include "game/painting/outline_controller.h"

#include "game/ui/density_item.h"
#include "game/ui/paint_item.h"
#include "game/ui/tape_item.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"

REGISTER_COMPONENT(OutlineController);

namespace {
bool IsColorOrSize(const Item::MenuItem::DTO* dto) {
    return dynamic_cast<const Item::PaintItem::PaintItemDTO*>(dto) ||
           dynamic_cast<const Item::DensityItem::DensityItemDTO*>(dto);
}
}  // namespace

void OutlineController::OnEnable() {
    Item::MenuItem::OnClick.Add(this, &OutlineController::SetOutline);
    Item::MenuItem::OnClick.Add(this, &OutlineController::SetActiveOutline);
}

void OutlineController::OnDisable() {
    Item::MenuItem::OnClick.Remove(this, &OutlineController::SetOutline);
    Item::MenuItem::OnClick.Remove(this, &OutlineController::SetActiveOutline);
}

void OutlineController::SetOutline(const Item::MenuItem::DTO* dto) {
    if (!_outline || !dto || !dto->itemTransform || !IsColorOrSize(dto)) return;
    _outline->SetParent(dto->itemTransform, false);
    _outline->SetLocalPosition(Vec3(0.f));
    _outline->SetLocalScale(Vec3(1.f));
}

void OutlineController::SetActiveOutline(const Item::MenuItem::DTO* dto) {
    if (!_outline || !dto) return;
    if (IsColorOrSize(dto)) _outline->sceneObject()->SetActive(true);
    else if (dynamic_cast<const Item::TapeItem::TapeItemDTO*>(dto)) _outline->sceneObject()->SetActive(false);
}
