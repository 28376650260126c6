/*
 * Starts tweens that move, turn, scale or punch a Transform. Each kind pairs a getter with a
 * function that writes the value, wraps them in a driver and hands that to StartTween with the
 * duration and the object's address. The drivers defined here read the start value in Begin and
 * compute later values from it in Apply, not from the current one. The lambdas hold the Transform
 * by reference, so it must be alive whenever they run.
 */
#include "platform/tween/transform_tweens.h"

#include <cmath>

#include "platform/object/transform.h"
#include "platform/tween/punch_curve.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/value_driver.h"

namespace {

using Vec3Getter = std::function<Vec3()>;
using Vec3Setter = std::function<void(Vec3)>;
using QuatGetter = std::function<Quat()>;
using QuatSetter = std::function<void(Quat)>;

Tween Move(Transform& t, const Vec3& end, float duration, bool local) {
    // Getter and setter must use the same space, or the start value would not match what is
    // written.
    Vec3Getter get = local ? Vec3Getter([&t] { return t.localPosition(); }) : Vec3Getter([&t] { return t.position(); });
    Vec3Setter set = local ? Vec3Setter([&t](Vec3 p) { t.SetLocalPosition(p); }) : Vec3Setter([&t](Vec3 p) { t.SetPosition(p); });
    return StartTween(std::make_unique<ValueDriver<Vec3>>(std::move(get), std::move(set), end), duration, &t);
}

Tween MoveAxis(Transform& t, int axis, float end, float duration, bool local) {
    auto get = [&t, axis, local] { return (local ? t.localPosition() : t.position())[axis]; };
    auto set = [&t, axis, local](float v) {
        // Read the other axes now: something else may be moving them.
        Vec3 p = local ? t.localPosition() : t.position();
        p[axis] = v;
        if (local) t.SetLocalPosition(p);
        else t.SetPosition(p);
    };
    return StartTween(std::make_unique<ValueDriver<float>>(get, set, end), duration, &t);
}

// Turns toward an orientation along the shortest arc; a relative rotation
// instead turns by the Euler angles themselves, so (0, 360, 0) is a full turn.
class RotationDriver : public TweenDriver {
public:
    RotationDriver(QuatGetter get, QuatSetter set, const Vec3& endEuler)
        : _get(std::move(get)), _set(std::move(set)), _endEuler(endEuler) {}

    void Begin(bool relative) override {
        _relative = relative;
        _start = _get();
        if (relative) return;
        _end = math::Euler(_endEuler);
        // The turn that leads from start to end when multiplied on the left, the side Apply uses.
        Quat delta = _end * glm::inverse(_start);
        // q and -q are the same orientation, but w = -0.5 would mean an arc of 240 degrees and 0.5
        // means 120.
        if (delta.w < 0.f) delta = -delta;  // the short way round
        // Rounding can lift w above 1, where acos gives NaN.
        float w = std::fmin(1.f, delta.w);
        _angle = 2.f * std::acos(w);
        Vec3 axis(delta.x, delta.y, delta.z);
        float len = glm::length(axis);
        // With almost no turn the axis has no usable direction; the angle is then near 0, so any
        // unit axis serves.
        _axis = len > 1e-6f ? axis / len : Vec3(0, 1, 0);
    }

    void Apply(float t, Ease ease, int cycle) override {
        // Later cycles carry on from where the last one ended: cycle 2 at eased 0.5 gives 2.5
        // times the turn.
        float amount = static_cast<float>(cycle) + Evaluate(ease, t);
        if (_relative) {
            // Scales the angles, not a quaternion, which cannot tell 360 degrees from none: (0,
            // 360, 0) at 0.5 is a half turn.
            _set(_start * math::Euler(_endEuler * amount));
            return;
        }
        // Writes the target itself, free of rounding from acos and angleAxis. Later cycles end
        // beyond _end, so they take the general path.
        if (t >= 1.f && cycle == 0) {
            _set(_end);
            return;
        }
        _set(glm::angleAxis(_angle * amount, _axis) * _start);
    }

private:
    QuatGetter _get;
    QuatSetter _set;
    Vec3 _endEuler;
    bool _relative = false;
    Quat _start{1, 0, 0, 0};
    Quat _end{1, 0, 0, 0};
    float _angle = 0.f;
    Vec3 _axis{0, 1, 0};
};

Tween Rotate(Transform& t, const Vec3& endEuler, float duration, bool local) {
    QuatGetter get = local ? QuatGetter([&t] { return t.localRotation(); }) : QuatGetter([&t] { return t.rotation(); });
    QuatSetter set = local ? QuatSetter([&t](Quat q) { t.SetLocalRotation(q); }) : QuatSetter([&t](Quat q) { t.SetRotation(q); });
    return StartTween(std::make_unique<RotationDriver>(std::move(get), std::move(set), endEuler), duration, &t);
}

// Applies the offsets of a PunchCurve to the value read in Begin, so they do not pile up and the
// zero offset at the end restores the start. The relative flag and the cycle are ignored: each
// cycle repeats the same punch.
class PunchDriver : public TweenDriver {
public:
    using Apply3 = std::function<void(const Vec3& start, const Vec3& offset)>;

    PunchDriver(Vec3Getter get, Apply3 apply, PunchCurve curve)
        : _get(std::move(get)), _apply(std::move(apply)), _curve(std::move(curve)) {}

    void Begin(bool) override { _start = _get(); }
    void Apply(float t, Ease ease, int) override { _apply(_start, _curve.OffsetAt(t, ease)); }

private:
    Vec3Getter _get;
    Apply3 _apply;
    PunchCurve _curve;
    Vec3 _start{0.f};
};

}  // namespace

Tween TweenMove(Transform& t, const Vec3& end, float duration) { return Move(t, end, duration, false); }
Tween TweenMoveX(Transform& t, float end, float duration) { return MoveAxis(t, 0, end, duration, false); }
Tween TweenMoveY(Transform& t, float end, float duration) { return MoveAxis(t, 1, end, duration, false); }
Tween TweenMoveZ(Transform& t, float end, float duration) { return MoveAxis(t, 2, end, duration, false); }
Tween TweenLocalMove(Transform& t, const Vec3& end, float duration) { return Move(t, end, duration, true); }
Tween TweenLocalMoveX(Transform& t, float end, float duration) { return MoveAxis(t, 0, end, duration, true); }
Tween TweenLocalMoveY(Transform& t, float end, float duration) { return MoveAxis(t, 1, end, duration, true); }
Tween TweenLocalMoveZ(Transform& t, float end, float duration) { return MoveAxis(t, 2, end, duration, true); }

Tween TweenRotate(Transform& t, const Vec3& endEuler, float duration) { return Rotate(t, endEuler, duration, false); }
Tween TweenLocalRotate(Transform& t, const Vec3& endEuler, float duration) {
    return Rotate(t, endEuler, duration, true);
}

Tween TweenScale(Transform& t, const Vec3& end, float duration) {
    auto get = [&t] { return t.localScale(); };
    auto set = [&t](Vec3 s) { t.SetLocalScale(s); };
    return StartTween(std::make_unique<ValueDriver<Vec3>>(get, set, end), duration, &t);
}

Tween TweenScale(Transform& t, float end, float duration) { return TweenScale(t, Vec3(end), duration); }

Tween TweenPunchScale(Transform& t, const Vec3& punch, float duration, int vibrato, float elasticity) {
    auto get = [&t] { return t.localScale(); };
    // A start of 1 with a punch of 0.2 peaks at 1.2 on the first swing and returns to 1.
    auto apply = [&t](const Vec3& start, const Vec3& offset) { t.SetLocalScale(start + offset); };
    return StartTween(std::make_unique<PunchDriver>(get, apply, PunchCurve(punch, duration, vibrato, elasticity)),
                      duration, &t);
}

Tween TweenPunchPosition(Transform& t, const Vec3& punch, float duration, int vibrato, float elasticity) {
    auto get = [&t] { return t.localPosition(); };
    auto apply = [&t](const Vec3& start, const Vec3& offset) { t.SetLocalPosition(start + offset); };
    return StartTween(std::make_unique<PunchDriver>(get, apply, PunchCurve(punch, duration, vibrato, elasticity)),
                      duration, &t);
}

Tween TweenPunchRotation(Transform& t, const Vec3& punchEuler, float duration, int vibrato, float elasticity) {
    // The start is kept as a rotation, not as angles, so it comes back exactly.
    auto start = std::make_shared<Quat>(1, 0, 0, 0);
    // Both lambdas are copied into function objects of their own, so the rotation is shared
    // through a pointer; captured by value, apply would never see what get stored.
    auto get = [&t, start] {
        *start = t.localRotation();
        // Only fills the driver's start value, which apply ignores.
        return Vec3(0.f);
    };
    // Multiplying on the right turns about the object's own axes as they stood at the start.
    auto apply = [&t, start](const Vec3&, const Vec3& offset) { t.SetLocalRotation(*start * math::Euler(offset)); };
    return StartTween(
        std::make_unique<PunchDriver>(get, apply, PunchCurve(punchEuler, duration, vibrato, elasticity)), duration, &t);
}
