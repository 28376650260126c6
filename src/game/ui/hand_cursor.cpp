/*
 * Toggles the hand picture with a key and, while it is shown, moves it to the pointer every frame
 * and tweens its scale as the primary button goes down and up.
 */
#include "game/ui/hand_cursor.h"

#include "game/util/development_keys.h"
#include "platform/input/input.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/tween/tweens.h"

REGISTER_COMPONENT(HandCursor);

void HandCursor::Update() {
    if (!_hand) return;
    if (DevelopmentKeys::Down(Key::H)) {
        _isOpen = !_isOpen;
        _hand->sceneObject()->SetActive(_isOpen);
        if (!_isOpen) return;
    }
    if (!_isOpen) return;
    // Under a screen-space canvas world x, y are the pointer's pixels.
    const Vec3 pointer = Input::mousePosition();
    // Keeps the hand's own z, so only x and y follow the pointer.
    _hand->SetPosition({pointer.x, pointer.y, _hand->position().z});
    if (Input::GetMouseButtonDown(0)) TweenScale(*_hand, 0.8f, 0.25f);
    if (Input::GetMouseButtonUp(0)) TweenScale(*_hand, 1.f, 0.25f);
}
