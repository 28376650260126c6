#pragma once
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"

// Closes a screen when the button on its own object is clicked. A component
// (not a captured pointer) so a copy of the level closes its own screen.
class CloseOnClick : public Component {
public:
    Ref<SceneObject> _target;
    FIELDS(_target)

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Close();
};
