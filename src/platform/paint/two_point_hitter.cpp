/*
 * Casts a segment between two points at paintables, either directly through Hit or once on the
 * update after enabling.
 */
#include "platform/paint/two_point_hitter.h"

#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

REGISTER_COMPONENT(TwoPointHitter);

void TwoPointHitter::Update() {
    if (!_pending) return;
    _pending = false;
    Hit();
}

bool TwoPointHitter::Hit() {
    // A direct call also uses up the test queued by OnEnable.
    _pending = false;
    if (!_pointA || !_pointB) {
        Log::Error("TwoPointHitter on '" + sceneObject()->name() + "' needs both points");
        return false;
    }
    PaintHit hit;
    if (!RaycastPaintables(_pointA->position(), _pointB->position(), hit)) return false;
    // Stored before the event, so handlers reading lastHit see this hit.
    _hit = hit;
    _hasHit = true;
    OnHit.Raise(_hit);
    return true;
}
