#pragma once
#include "platform/loop/event.h"
#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/object.h"

class BrushController;

// The brush tip. Each physics step it touches a surface becomes points to
// paint; within a stroke the gap to the previous contact is filled with
// points every Interval, or every half of the brush's radius where that is
// closer, so a fast stroke leaves no holes and no necks.
class BrushHit : public Component {
public:
    static constexpr float Interval = 0.08f;

    // A world point to paint.
    Event<Vec3> OnHit;

    // The stroke begins (the brush starts going down) / ends (release).
    void OpenClick();
    void CloseClick();

    // The contact step, also callable with a point directly.
    void SendHitEvent();
    void Contact(const Vec3& point);

    bool isPainting() const { return _isPainting; }
    // The scene's brush controller, found on first need.
    BrushController* controller();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionStay(const Collision& collision) override;
    void LateUpdate() override;

private:
    float Spacing();

    Vec3 _newPoint{0.f};
    Vec3 _lastPoint{0.f};
    Vec3 _wayPoint{0.f};
    float _distance = 0.f;
    bool _isPainting = false;
    bool _isGetLastPoint = false;
    // The last physics step found the tip on the wall, this far from where
    // the contact was.
    bool _touching = false;
    Vec3 _contactFromTip{0.f};
    // A frame's own point only where the tip has moved since the last one.
    static constexpr float kFrameStepMin = 1e-4f;
    Ref<BrushController> _brushController;
};
