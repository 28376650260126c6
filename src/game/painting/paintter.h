#pragma once
#include "game/painting/brush.h"
#include "game/painting/brush_hit.h"
#include "game/util/signed_angle.h"
#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/paint/decal_painter.h"
#include "platform/paint/sphere_painter.h"

// Paints what the brush tip touches: a decal of the brush's colour and
// thickness at every hit point, and while the brush fills, a growing blob
// at the last point painted. The blob stops growing at a size that fills
// a patch of wall rather than the whole of it, and its rim is soft, so a
// held brush spreads paint as a brush would instead of stamping a disc.
class Paintter : public Component {
public:
    static constexpr float kFillStartRadius = 0.1f;
    static constexpr float kFillGrowth = 1.7f;  // radius per second of filling
    static constexpr float kFillMaxRadius = 1.7f;
    // The blob's inner share is solid; beyond it the paint fades to the rim.
    static constexpr float kFillHardness = 0.85f;
    // The blob grows, and is stamped, once per this much filling time.
    static constexpr float kFillStep = 1.f / 60.f;

    Ref<Brush> _brush;
    Ref<DecalPainter> _paintDecal;
    Ref<SpherePainter> _paintSphere;
    Ref<::BrushHit> _brushHit;
    FIELDS(_brush, _paintDecal, _paintSphere, _brushHit)

    ::BrushHit* BrushHit() const { return _brushHit.get(); }
    // The tip of the model in use; a change reaches the painter when it is next enabled.
    void SetBrushHit(::BrushHit* hit) { _brushHit.Reset(hit); }

    void PaintWithDecal(Vec3 point);
    void FillPaint();

    // Angles above 180 degrees read as their negative turn.
    static float GetSignedAngle(float angle) { return SignedAngle(angle); }

    const Vec3& lastContactPoint() const { return _lastContactPoint; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float StampAngle() const;
    void StampFill();

    // Sums of float frame times fall a hair short of a whole step.
    static constexpr float kFillClockSlack = 1e-5f;
    // Without a controller to ask, the fill is timed from its first frame.
    float _fillClock = 0.f;
    int _fillStamps = 0;  // steps of this fill painted so far

    Vec3 _lastContactPoint{0.f};
    Ref<::BrushHit> _listening;
    // The blob painted by the last fill step, while the fill grows it in
    // place: the next step need only paint the ring outside it.
    struct FillStep {
        bool valid = false;
        Vec3 point{0.f};
        Color color;
        float angle = 0.f, radius = 0.f, hardness = 1.f;
    } _lastFill;
};
