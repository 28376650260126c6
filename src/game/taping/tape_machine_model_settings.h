#pragma once
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/transform.h"

// Sits on each tape-machine model the store can put in the rig, and names the
// roll that spins while tape is laid, so the machine controller can spin the
// roll of whichever model is selected.
class TapeMachineModelSettings : public Component {
public:
    Ref<Transform> _tapeTop;
    FIELDS(_tapeTop)

    Transform* TapeTop() const { return _tapeTop.get(); }
};

class SceneObject;

// The trigger by which the tape guide sees the machine, on the model that
// carries the settings: deep enough to reach the guide's plane from the
// model's rest. Every model the rig may hold gets one, so the guide still
// sees the machine after the store swapped its model.
void AddTapeGuideTrigger(SceneObject& model);
