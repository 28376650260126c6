#pragma once
#include <functional>
#include <optional>

#include "platform/math/math.h"
#include "platform/tween/tween_driver.h"

// Arithmetic the value tweens need, for every type they animate.
inline float TweenAdd(float a, float b) { return a + b; }
inline float TweenSub(float a, float b) { return a - b; }
inline float TweenScale(float a, float k) { return a * k; }
inline Vec2 TweenAdd(const Vec2& a, const Vec2& b) { return a + b; }
inline Vec2 TweenSub(const Vec2& a, const Vec2& b) { return a - b; }
inline Vec2 TweenScale(const Vec2& a, float k) { return a * k; }
inline Vec3 TweenAdd(const Vec3& a, const Vec3& b) { return a + b; }
inline Vec3 TweenSub(const Vec3& a, const Vec3& b) { return a - b; }
inline Vec3 TweenScale(const Vec3& a, float k) { return a * k; }
inline Vec4 TweenAdd(const Vec4& a, const Vec4& b) { return a + b; }
inline Vec4 TweenSub(const Vec4& a, const Vec4& b) { return a - b; }
inline Vec4 TweenScale(const Vec4& a, float k) { return a * k; }
inline Color TweenAdd(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color TweenSub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color TweenScale(const Color& a, float k) { return {a.r * k, a.g * k, a.b * k, a.a * k}; }

// Tweens a value read and written through a getter and a setter; with a
// fixed `from` the getter is not needed.
template <class T>
class ValueDriver : public TweenDriver {
public:
    ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T end, std::optional<T> from = {})
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end), _from(from) {}

    void Begin(bool relative) override {
        _start = _from ? *_from : (_getter ? _getter() : _end);
        _change = relative ? _end : TweenSub(_end, _start);
    }

    void Apply(float t, Ease ease, int cycle) override {
        if (!_setter) return;
        // The exact end value at the end of a plain run, whatever the rounding.
        if (t >= 1.f && cycle == 0) {
            _setter(TweenAdd(_start, _change));
            return;
        }
        float amount = static_cast<float>(cycle) + Evaluate(ease, t);
        _setter(TweenAdd(_start, TweenScale(_change, amount)));
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _end;
    std::optional<T> _from;
    T _start{};
    T _change{};
};
