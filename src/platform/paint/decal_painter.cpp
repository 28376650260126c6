#include "platform/paint/decal_painter.h"

#include "platform/object/component_registry.h"
#include "platform/paint/paint_stamp.h"

REGISTER_COMPONENT(DecalPainter);

int DecalPainter::Paint(const Vec3& position, const Quat& rotation, float pressure) {
    return Stamp(position, rotation, pressure, true);
}

int DecalPainter::PaintAlong(const Vec3& position, const Vec3& direction, float pressure) {
    if (glm::dot(direction, direction) <= 0.f) return 0;
    return Stamp(position, math::LookRotation(direction), pressure, true);
}

int DecalPainter::HandleHitPoint(bool preview, int /*priority*/, float pressure, int /*seed*/, const Vec3& position,
                                 const Quat& rotation) {
    return Stamp(position, rotation, pressure, !preview);
}

int DecalPainter::Stamp(const Vec3& position, const Quat& rotation, float pressure, bool commit) {
    if (_radius <= 0.f) return 0;
    PaintStamp stamp;
    stamp.kind = PaintStamp::Kind::Decal;
    stamp.center = position;
    SetStampFrame(stamp, rotation, _angle);
    stamp.radius = _radius;
    stamp.depth = _depth > 0.f ? _depth : _radius;
    stamp.color = _color;
    stamp.opacity = _opacity * pressure;
    stamp.hardness = _hardness;
    stamp.shape = _shape.get();
    return ApplyStampToScene(stamp, commit);
}
