#pragma once
#include "platform/object/reflection.h"

enum class CameraBlendStyle { Cut = 0, EaseInOut = 1 };

// How the rig moves from one live virtual camera to the next.
struct CameraBlend {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2.f;  // seconds; a cut ignores it
    RECORD_FIELDS(style, time)

    static CameraBlend Cut() { return {CameraBlendStyle::Cut, 0.f}; }
    static CameraBlend EaseInOut(float seconds) { return {CameraBlendStyle::EaseInOut, seconds}; }

    bool IsCut() const { return style == CameraBlendStyle::Cut || time <= 0.f; }
    // Weight of the new camera after `elapsed` seconds, 0..1.
    float Weight(float elapsed) const;
};
