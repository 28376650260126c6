#pragma once
#include "platform/loop/event.h"
#include "platform/object/component.h"
#include "platform/paint/paint_hit.h"

// Finds the paintable surface between two scene points, once each time it
// is enabled (on its next update), and raises OnHit with the texel found. A
// probe turns it on to read the paint under it.
class TwoPointHitter : public Component {
public:
    Ref<Transform> _pointA;
    Ref<Transform> _pointB;
    FIELDS(_pointA, _pointB)

    Event<const PaintHit&> OnHit;

    // Tests the segment now; raises OnHit and keeps the hit when there is one.
    bool Hit();
    bool hasHit() const { return _hasHit; }
    const PaintHit& lastHit() const { return _hit; }

protected:
    void OnEnable() override { _pending = true; }
    void Update() override;

private:
    bool _pending = false;
    bool _hasHit = false;
    PaintHit _hit;
};
