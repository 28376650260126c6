#pragma once
#include "platform/paint/stamp_painter.h"
#include "platform/render/texture.h"

// Stamps a flat decal at a world point, projected along a direction, onto
// every paintable texture in reach: the texels within the radius in the
// stamp's plane, within the depth of it, and facing the paint (a stamp on a
// box colours one face, never the back or the sides).
class DecalPainter : public StampPainter {
public:
    // A picture whose alpha is the stamp's shape over the radius square; none: round.
    Texture* shape() const { return _shape.get(); }
    void SetShape(Texture* shape) { _shape.Reset(shape); }
    // How far in front of and behind the stamp's plane it reaches; 0: the radius.
    float depth() const { return _depth; }
    void SetDepth(float d) { _depth = d; }

    // Paints at position, projecting along direction.
    int PaintAlong(const Vec3& position, const Vec3& direction, float pressure = 1.f);

    FIELDS(_color, _radius, _angle, _hardness, _opacity, _shape, _depth)

protected:
    void FillIn(PaintStamp& stamp) const override;

private:
    Ref<Texture> _shape;
    float _depth = 0.f;
};
