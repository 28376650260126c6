/*
 * Runs a toggle button whose state goes out through the shared OnClick event. Finger-down gives
 * the pressed look, and the completed tap flips the state in FireEvent: switching on leaves the
 * look alone, switching off undoes it. The item also listens to OnClick itself, so a brush choice
 * made on another item releases it.
 */
#include "game/ui/tape_item.h"

#include "game/extras/haptic.h"
#include "game/ui/brush_choice.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/shadow.h"

REGISTER_COMPONENT_AS(Item::TapeItem, "TapeItem");

namespace Item {

namespace {
Vec3 Offset(const Shadow* shadow) {
    // Without a shadow the offset is zero, so the button toggles without moving.
    if (!shadow) return Vec3(0.f);
    const Vec2 d = shadow->effectDistance();
    return Vec3(d.x, d.y, 0.f);
}
}  // namespace

void TapeItem::Awake() {
    _shadow.Reset(GetComponent<Shadow>());
    MenuItem::Awake();
    if (auto* button = GetComponent<Button>()) button->onPress.AddListener(this, &TapeItem::PressDown);
}

void TapeItem::OnDestroy() {
    if (auto* button = GetComponent<Button>()) button->onPress.RemoveListener(this, &TapeItem::PressDown);
    MenuItem::OnDestroy();
}

void TapeItem::OnEnable() {
    OnClick.Add(this, &TapeItem::PressUp);
    // Fires once each time it is shown, so the mode follows the button.
    StartRoutine(FireAtEndOfFrame());
}

void TapeItem::OnDisable() { OnClick.Remove(this, &TapeItem::PressUp); }

Routine TapeItem::FireAtEndOfFrame() {
    co_await EndOfFrame{};
    FireEvent();
}

void TapeItem::PressDown() {
    if (_isActive) return;
    if (_shadow) _shadow->SetEnabled(false);
    // With an offset of (4, -4), a button at (10, 10) drops to (14, 6); Raise subtracts the same
    // offset to bring it back.
    transform().SetLocalPosition(transform().localPosition() + Offset(_shadow.get()));
}

void TapeItem::Raise() {
    if (_shadow) _shadow->SetEnabled(true);
    transform().SetLocalPosition(transform().localPosition() - Offset(_shadow.get()));
}

void TapeItem::FireEvent() {
    DanfelHub::Haptic::Selection();
    if (_isActive) {
        _isActive = false;
        Raise();
    } else {
        _isActive = true;
    }
    const TapeItemDTO record(&transform(), _isActive);
    OnClicked(&record);
}

void TapeItem::PressUp(const DTO* dto) {
    // An item that is already off must stop here, or Raise would shift it by an offset it is not
    // holding.
    if (!_isActive || !dto) return;
    if (!IsBrushChoice(dto)) return;
    _isActive = false;
    Raise();
}

}  // namespace Item
