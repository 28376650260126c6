#pragma once
#include "platform/paint/stamp_painter.h"

// Paints every texel whose surface point lies within the radius of a world
// point, on every paintable texture (a blob of paint, whatever way the
// surface faces). Masks shield what lies behind them along the rotation's
// forward, as for decals; the angle only turns that masking frame, since a
// round blob looks the same at any angle.
class SpherePainter : public StampPainter {
public:
    FIELDS(_color, _radius, _angle, _hardness, _opacity)

    // What the same blob of this radius painted at full strength is left as
    // it is: a blob grown in place paints only what is new (with a soft
    // edge, the rim is blended again). 0: the whole blob.
    float innerRadius() const { return _innerRadius; }
    void SetInnerRadius(float r) { _innerRadius = r; }

protected:
    void FillIn(PaintStamp& stamp) const override;

private:
    float _innerRadius = 0.f;
};
