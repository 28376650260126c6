#pragma once
#include "platform/object/component.h"

// While this is active (its object active and the component enabled), paint
// masks keep paint off what lies behind them. With none active, masks block
// nothing: tape laid before painting starts only works once the level turns
// its mask camera on.
class MaskCamera : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};
