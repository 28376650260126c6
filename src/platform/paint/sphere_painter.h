#pragma once
#include "platform/object/component.h"

// Paints every texel whose surface point lies within the radius of a world
// point, on every paintable texture (a blob of paint, whatever way the
// surface faces). Masks shield what lies behind them along the rotation's
// forward, as for decals.
class SpherePainter : public Component {
public:
    const Color& color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    float radius() const { return _radius; }
    void SetRadius(float r) { _radius = r; }
    // Kept alongside the decal's so a brush can set both painters alike; it
    // turns the masking frame, and a round blob looks the same at any angle.
    float angle() const { return _angle; }
    void SetAngle(float degrees) { _angle = degrees; }
    float hardness() const { return _hardness; }
    void SetHardness(float h) { _hardness = h; }
    float opacity() const { return _opacity; }
    void SetOpacity(float o) { _opacity = o; }

    int Paint(const Vec3& position, const Quat& rotation = Quat(1, 0, 0, 0), float pressure = 1.f);
    // The hit call of brushes, as DecalPainter::HandleHitPoint.
    int HandleHitPoint(bool preview, int priority, float pressure, int seed, const Vec3& position,
                       const Quat& rotation);

    FIELDS(_color, _radius, _angle, _hardness, _opacity)

private:
    int Stamp(const Vec3& position, const Quat& rotation, float pressure, bool commit);

    Color _color = Color::Black();
    float _radius = 0.1f;
    float _angle = 0.f;
    float _hardness = 1.f;
    float _opacity = 1.f;
};
