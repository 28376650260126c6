#pragma once
#include "platform/object/component.h"
#include "platform/render/texture.h"

// Stamps a flat decal at a world point, projected along a direction, onto
// every paintable texture in reach: the texels within the radius in the
// stamp's plane, within the depth of it, and facing the paint (a stamp on a
// box colours one face, never the back or the sides).
class DecalPainter : public Component {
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
    // A picture whose alpha is the stamp's shape over the radius square; none: round.
    Texture* shape() const { return _shape.get(); }
    void SetShape(Texture* shape) { _shape.Reset(shape); }
    // How far in front of and behind the stamp's plane it reaches; 0: the radius.
    float depth() const { return _depth; }
    void SetDepth(float d) { _depth = d; }

    // Paints at position; rotation's forward (+Z) is the projection direction
    // (identity paints along +Z). Pressure scales the opacity. Returns the
    // number of texels painted.
    int Paint(const Vec3& position, const Quat& rotation = Quat(1, 0, 0, 0), float pressure = 1.f);
    // Paints at position, projecting along direction.
    int PaintAlong(const Vec3& position, const Vec3& direction, float pressure = 1.f);
    // The hit call of brushes: a preview only counts the texels the stamp would
    // paint and changes nothing. Priority and seed order and vary queued
    // strokes elsewhere; stamps here are applied at once, so they do not
    // change the result.
    int HandleHitPoint(bool preview, int priority, float pressure, int seed, const Vec3& position,
                       const Quat& rotation);

    FIELDS(_color, _radius, _angle, _hardness, _opacity, _shape, _depth)

private:
    int Stamp(const Vec3& position, const Quat& rotation, float pressure, bool commit);

    Color _color = Color::Black();
    float _radius = 0.1f;
    float _angle = 0.f;
    float _hardness = 1.f;
    float _opacity = 1.f;
    Ref<Texture> _shape;
    float _depth = 0.f;
};
