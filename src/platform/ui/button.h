#pragma once
#include "platform/loop/event.h"
#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/scene_object.h"
#include "platform/object/object.h"
#include "platform/ui/graphic.h"
#include "platform/util/indexed_list.h"

// A control that calls its onClick listeners when the pointer is pressed and
// released on it: both on this same button, with nothing that takes the
// pointer covering it, while it is interactable, active and enabled. A drag
// that scrolls a scroll view cancels the click. onPress runs when a press
// lands on it. The target graphic is tinted by the state (tint()).
class Button : public Component {
public:
    // Any button's click, after its own listeners ran; a press on a button
    // that is not interactable (the sound of a refusal hangs on these).
    static inline Event<Button*> OnAnyClicked;
    static inline Event<Button*> OnRefusedPress;

    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
    Color _normalColor{1.f, 1.f, 1.f, 1.f};
    Color _pressedColor{0.784f, 0.784f, 0.784f, 1.f};
    Color _disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    FIELDS(_interactable, _targetGraphic, _normalColor, _pressedColor, _disabledColor)

    Listeners<> onClick;
    Listeners<> onPress;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool on);
    // Interactable, and its component enabled on an active object.
    bool IsInteractable() const { return _interactable && isActiveAndEnabled(); }
    bool pressed() const { return _pressed; }
    Graphic* targetGraphic() const { return _targetGraphic.get(); }
    void SetTargetGraphic(Graphic* g) { _targetGraphic.Reset(g); }
    // The colour the target graphic is multiplied by in the current state.
    Color tint() const;

    // Called by the UI event system.
    void PointerPressed();
    void PointerReleased(bool click);
    void CancelPress() { _pressed = false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The place in the event system's list of enabled buttons.
    size_t _registryIndex = IndexedList<Button>::kNowhere;

private:
    bool _pressed = false;
};
