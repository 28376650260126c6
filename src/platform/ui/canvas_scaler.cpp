/*
 * Turns a screen size into pixels per canvas unit, blending the width and height ratios in log
 * space; nonpositive sizes give 1.
 */
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

float CanvasScaleFactor(float width, float height, Vec2 reference, float match) {
    if (reference.x <= 0.f || reference.y <= 0.f || width <= 0.f || height <= 0.f) return 1.f;
    float logW = std::log2(width / reference.x);
    float logH = std::log2(height / reference.y);
    float m = std::clamp(match, 0.f, 1.f);
    // At match 0.5, ratios 2 and 0.5 have logs 1 and -1, which blend to 0, a scale of 1.
    return std::exp2(logW + (logH - logW) * m);
}
