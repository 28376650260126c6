#pragma once
#include "platform/math/math.h"
#include "platform/object/component.h"

class SceneObject;

// Fits a panel laid out at its designed size into the screen it is shown
// on: each frame it scales the panel (and so everything on it, keeping its
// inner layout) to the largest size, at most the designed one, that leaves
// margins of the screen free on every side. A short or narrow screen
// gets a smaller panel instead of one that runs under the top bar or off
// the edge. The screen is the canvas the panel is on, whose size follows
// the screen's.
class PanelFit : public Component {
public:
    // Canvas units kept free: left/right, bottom and top (the top bar).
    float _side = 40.f;
    float _bottom = 40.f;
    float _top = 40.f;
    float _smallest = 0.4f;  // never shrinks below this, however small the screen
    FIELDS(_side, _bottom, _top, _smallest)

    // The scale that fits a panel of `size`, its `pivot` at `at` in a parent
    // of size `parent` (canvas units from the parent's lower-left corner).
    float FitScale(Vec2 size, Vec2 pivot, Vec2 at, Vec2 parent) const;
    // Applies the fit now (it is also applied every frame).
    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
};

// Fits `panel` to its screen, clear of the top bar when `underTopBar`.
PanelFit* FitToScreen(SceneObject* panel, bool underTopBar);
