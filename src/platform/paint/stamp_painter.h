#pragma once
#include "platform/object/component.h"

struct PaintStamp;

// What decal and sphere painters share: the colour, size, angle, edge and
// opacity a brush sets on both alike, and the call forms that paint a stamp.
class StampPainter : public Component {
public:
    const Color& color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    float radius() const { return _radius; }
    void SetRadius(float r) { _radius = r; }
    // Degrees; turns the stamp about the projection direction.
    float angle() const { return _angle; }
    void SetAngle(float degrees) { _angle = degrees; }
    float hardness() const { return _hardness; }
    void SetHardness(float h) { _hardness = h; }
    float opacity() const { return _opacity; }
    void SetOpacity(float o) { _opacity = o; }

    // Paints at position; rotation's forward (+Z) is the projection direction
    // (identity paints along +Z). Pressure scales the opacity. Returns the
    // number of texels painted.
    int Paint(const Vec3& position, const Quat& rotation = Quat(1, 0, 0, 0), float pressure = 1.f);
    // The hit call of brushes: a preview only counts the texels the stamp would
    // paint and changes nothing. Priority and seed order and vary queued
    // strokes elsewhere; stamps here are applied at once, so they do not
    // change the result.
    int HandleHitPoint(bool preview, int priority, float pressure, int seed, const Vec3& position,
                       const Quat& rotation);

protected:
    int Stamp(const Vec3& position, const Quat& rotation, float pressure, bool commit);
    // The painter's own part of the stamp (its kind, depth, shape).
    virtual void FillIn(PaintStamp& stamp) const = 0;

    Color _color = Color::Black();
    float _radius = 0.1f;
    float _angle = 0.f;
    float _hardness = 1.f;
    float _opacity = 1.f;
};
