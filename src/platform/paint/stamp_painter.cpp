/*
 * Builds one stamp from the brush settings and a hit, then applies it to the scene at once;
 * painting and previewing differ only in the commit flag.
 */
#include "platform/paint/stamp_painter.h"

#include "platform/paint/paint_stamp.h"

int StampPainter::Paint(const Vec3& position, const Quat& rotation, float pressure) {
    return Stamp(position, rotation, pressure, true);
}

int StampPainter::HandleHitPoint(bool preview, int /*priority*/, float pressure, int /*seed*/, const Vec3& position,
                                 const Quat& rotation) {
    return Stamp(position, rotation, pressure, !preview);
}

int StampPainter::Stamp(const Vec3& position, const Quat& rotation, float pressure, bool commit) {
    if (_radius <= 0.f) return 0;
    PaintStamp stamp;
    stamp.center = position;
    SetStampFrame(stamp, rotation, _angle);
    stamp.radius = _radius;
    stamp.depth = _radius;
    stamp.color = _color;
    stamp.opacity = _opacity * pressure;
    stamp.hardness = _hardness;
    // Runs after the shared fields are set, so a painter can override them, such as the depth
    // preset to the radius.
    FillIn(stamp);
    return ApplyStampToScene(stamp, commit);
}
