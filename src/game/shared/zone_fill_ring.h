#pragma once
#include <functional>

#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

// The stand-and-wait mechanic of every panel on the map (level panels, the
// next-map panel, the shop panel): while the player stands in the zone the
// panel grows a little and its ring empties over 1.3 s; a full run plays a
// haptic and then the panel's zone action. Leaving (or closing the ring from
// code) stops it where it is, shrinks the panel back and refills the ring.
// Panels differ only in their guard and their action.
class ZoneFillRing : public Component {
public:
    static constexpr float kGrowFactor = 1.1f;
    static constexpr float kGrowTime = 0.3f;
    static constexpr float kFillTime = 1.3f;
    static constexpr float kFullArc = 360.f;
    static constexpr const char* kArcProperty = "_Arc1";

    Ref<SpriteRenderer> _fill;  // the ring; its material's "_Arc1" is the degrees shown
    Tween _scaleTween;
    Tween _fillTween;

    // Whether this panel runs its ring now (the guard).
    virtual bool CanFill() const = 0;
    bool IsFilling() const { return _fillTween.IsActive(); }
    // The scale the panel has while no ring runs.
    const Vec3& RestingScale() const { return _restingScale; }
    float Arc() const;

protected:
    void Awake() override;

    // Runs the ring while the guard allows; `action` is called when it completes.
    void RunFill(std::function<void()> action);
    // Stops the ring, shrinks the panel back and shows the ring full.
    void StopFill();

private:
    void SetArc(float degrees);

    Vec3 _restingScale{1.f};
    bool _grown = false;  // the panel is away from its resting scale (growing, grown or shrinking back)
};
