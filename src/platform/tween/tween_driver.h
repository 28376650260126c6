#pragma once
#include "platform/tween/easing.h"

// What a tween animates: reads its start when the tween starts (after the
// delay) and writes the value for a point of the curve. The tween calls it
// only while its target is alive.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // Reads the start value; relative tweens add their end value to it.
    virtual void Begin(bool relative) = 0;
    // Writes the value at linear progress t (0..1) of one loop, eased with
    // `ease`. `cycle` counts the loops already done for incremental loops
    // (0 otherwise), so each loop continues from where the last one ended.
    virtual void Apply(float t, Ease ease, int cycle) = 0;
};
