#pragma once
#include "platform/object/component.h"

// Removes its own object a fixed time after it is created (effects, popups).
class KillTime : public Component {
public:
    float KillDelayTime = 1.f;
    FIELDS(KillDelayTime)

    void Awake() override;
};
