#pragma once
#include "platform/math/math.h"

// Where a camera stands and how wide it sees: what the rig blends.
struct CameraPose {
    Vec3 position{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    float fieldOfView = 60.f;
    float orthographicSize = 5.f;

    // Position and lens lerp, rotation slerps; t is clamped to 0..1.
    static CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t);
};
