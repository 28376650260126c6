/*
 * Adds the decal's own settings to the stamping shared through StampPainter.
 */
#include "platform/paint/decal_painter.h"

#include "platform/object/component_registry.h"
#include "platform/paint/paint_stamp.h"

REGISTER_COMPONENT(DecalPainter);

int DecalPainter::PaintAlong(const Vec3& position, const Vec3& direction, float pressure) {
    // A zero direction cannot be turned into a rotation, so nothing is painted.
    if (glm::dot(direction, direction) <= 0.f) return 0;
    return Stamp(position, math::LookRotation(direction), pressure, true);
}

void DecalPainter::FillIn(PaintStamp& stamp) const {
    stamp.kind = PaintStamp::Kind::Decal;
    // Otherwise the stamp keeps its preset depth.
    if (_depth > 0.f) stamp.depth = _depth;
    stamp.shape = _shape.get();
}
