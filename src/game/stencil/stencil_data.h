#pragma once
#include "platform/loop/event.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"

// Sits on the root of every stencil template: the two groups of 3D buttons
// the stencil shows, one while it is being placed ("Apply Button" and
// "Cancel Button") and one once it is pressed on (its own "Cancel Button").
class StencilData : public Component {
public:
    Ref<SceneObject> _buttons;
    Ref<SceneObject> _applyedButtons;
    FIELDS(_buttons, _applyedButtons)

    Event<> OnClickApplyButton;
    Event<> OnClickCancelButton;

    SceneObject* Buttons() const { return _buttons.get(); }
    SceneObject* ApplyedButtons() const { return _applyedButtons.get(); }

    // For controls bound in the template.
    void Apply();
    void Cancel();
};
