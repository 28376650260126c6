#pragma once
#include <vector>

#include "platform/math/math.h"
#include "platform/tween/easing.h"

// The path of a punch: a kick to the full punch, then swings that alternate
// sides and shrink (the back swings scaled by elasticity), ending exactly
// where it started. vibrato is swings per second; later swings take longer,
// so the motion settles.
class PunchCurve {
public:
    PunchCurve(const Vec3& punch, float duration, int vibrato, float elasticity);

    // Offset from the start at linear progress t (0..1); each swing eased with `ease`.
    Vec3 OffsetAt(float t, Ease ease) const;
    int swingCount() const { return static_cast<int>(_points.size()); }

private:
    std::vector<Vec3> _points;   // offset at the end of each swing; the last is zero
    std::vector<float> _ends;    // progress at the end of each swing
};
