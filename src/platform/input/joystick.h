#pragma once
#include "platform/object/component.h"
#include "platform/math/math.h"

class InputSystem;

// A floating on-screen stick: it appears where a drag starts outside the UI
// controls and reads the drag's offset from that point over its radius as
// "Horizontal" and "Vertical" (each -1..1, the pair never longer than 1).
// The radius is in units of the 1080 x 1920 reference canvas, so the stick
// feels the same on every screen. Releasing the pointer recentres it.
class Joystick : public Component {
public:
    float _radius = 150.f;   // reference canvas units
    float _deadZone = 0.f;   // fraction of the radius read as rest
    FIELDS(_radius, _deadZone)

    Vec2 axes() const { return _axes; }
    float Horizontal() const { return _axes.x; }
    float Vertical() const { return _axes.y; }
    // For drawing: whether the stick shows, its centre and its knob (pixels).
    bool visible() const { return _dragging; }
    Vec2 origin() const { return _origin; }
    Vec2 knob() const { return _knob; }
    float radiusPixels() const;

    // Called by the input system right after it latches the frame.
    void Process(const InputSystem& input);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool _dragging = false;
    Vec2 _origin{0.f};
    Vec2 _knob{0.f};
    Vec2 _axes{0.f};
};
