#pragma once
#include <vector>

#include "platform/object/component.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"

// One tracked thing. The indicator shows it while `active` is set and its
// object is active in the hierarchy; the rest is worked out each frame.
struct IndicatorTarget {
    Ref<Transform> target;
    bool active = true;
    RECORD_FIELDS(target, active)

    bool shown = false;  // active, alive, object active, and a camera to see it with
    bool onScreen = false;  // in front of the camera and inside its rectangle
    Vec2 screenPosition{0.f};  // the target's screen point (pixels, y up; mirrored when behind)
    Vec2 arrowPosition{0.f};  // on screen: the target's point; off screen: on the inset edge
    float arrowAngle = 0.f;  // degrees, 0 = pointing right, counter-clockwise
};

// Points at tracked targets that are off the main camera's screen with an
// arrow on the screen edge, `edgeMargin` pixels in from it. Refreshed by the
// camera rig after the camera has moved for the frame.
class TargetIndicator : public Component {
public:
    std::vector<IndicatorTarget> targets;
    float edgeMargin = 60.f;
    FIELDS(targets, edgeMargin)

    // Adding a target already tracked only updates its active flag.
    IndicatorTarget& AddTarget(Transform* target, bool active = true);
    bool RemoveTarget(Transform* target);
    bool SetTargetActive(Transform* target, bool active);
    const IndicatorTarget* Find(const Transform* target) const;

    // Recomputes every target from Camera::main().
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
