#pragma once
#include "platform/object/component.h"

// The full-screen dissolve: one factor from 0 (screen clear) to 1 (screen
// fully covered in `color`). Pixels give way in a fixed noise order, so a
// rising factor covers more and more of the screen without any pixel
// flickering back. The renderer draws the active one over everything.
class ScreenTransitionEffect : public Component {
public:
    float effectFactor = 0.f;
    Color color = Color::Black();
    float cellSize = 24.f;  // pixels per noise cell: the size of the cracks
    FIELDS(effectFactor, color, cellSize)

    float factor() const { return effectFactor; }
    void SetFactor(float f);

    // Whether the pixel at (x, y) of a screen is covered at the current factor.
    bool Covers(float x, float y) const;
    // The part of a screen of that size covered now, from sampling one point per cell.
    float CoveredFraction(int width, int height) const;

    // The enabled effect on an active object, if any.
    static ScreenTransitionEffect* Active();

    // The dissolve order of a noise cell, 0..1 (exclusive of 1).
    static float Threshold(int cellX, int cellY);
};
