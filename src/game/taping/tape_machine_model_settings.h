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
