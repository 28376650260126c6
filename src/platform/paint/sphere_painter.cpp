#include "platform/paint/sphere_painter.h"

#include "platform/object/component_registry.h"
#include "platform/paint/paint_stamp.h"

REGISTER_COMPONENT(SpherePainter);

int SpherePainter::Paint(const Vec3& position, const Quat& rotation, float pressure) {
    return Stamp(position, rotation, pressure, true);
}

int SpherePainter::HandleHitPoint(bool preview, int /*priority*/, float pressure, int /*seed*/,
                                  const Vec3& position, const Quat& rotation) {
    return Stamp(position, rotation, pressure, !preview);
}

int SpherePainter::Stamp(const Vec3& position, const Quat& rotation, float pressure, bool commit) {
    if (_radius <= 0.f) return 0;
    PaintStamp stamp;
    stamp.kind = PaintStamp::Kind::Sphere;
    stamp.center = position;
    SetStampFrame(stamp, rotation, _angle);
    stamp.radius = _radius;
    stamp.depth = _radius;
    stamp.color = _color;
    stamp.opacity = _opacity * pressure;
    stamp.hardness = _hardness;
    return ApplyStampToScene(stamp, commit);
}
