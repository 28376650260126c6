/*
 * Marks the shared stamp as a sphere and adds the radius already painted.
 */
#include "platform/paint/sphere_painter.h"

#include "platform/object/component_registry.h"
#include "platform/paint/paint_stamp.h"

REGISTER_COMPONENT(SpherePainter);

void SpherePainter::FillIn(PaintStamp& stamp) const {
    stamp.kind = PaintStamp::Kind::Sphere;
    stamp.innerRadius = _innerRadius;
}
