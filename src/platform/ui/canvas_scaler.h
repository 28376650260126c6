#pragma once
#include "platform/math/math.h"

// The UI is laid out on a 1080 x 1920 reference. A screen of another size
// scales it by the geometric blend of the width and height ratios (a
// match of 0.5 between matching the width and matching the height): a
// screen twice the reference in both ways scales by 2, and a taller or wider
// phone shares the difference between the two axes instead of cropping one.
inline constexpr float kReferenceWidth = 1080.f;
inline constexpr float kReferenceHeight = 1920.f;

// Pixels per canvas unit on a screen of width x height pixels.
float CanvasScaleFactor(float width, float height, Vec2 reference = {kReferenceWidth, kReferenceHeight},
                        float matchWidthOrHeight = 0.5f);
