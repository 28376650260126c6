#pragma once
#include <functional>
#include <string>
#include <type_traits>

#include "platform/math/math.h"
#include "platform/tween/tween.h"

class Object;

// Value tweens. `target` is what the tween dies with (null: nothing); the
// setter is never called after the target is gone.

// From `from` to `to`, both fixed.
Tween TweenFloat(Object* target, float from, float to, float duration, std::function<void(float)> setter);
// Whole numbers, rounded half to even on the way.
Tween TweenInt(Object* target, int from, int to, float duration, std::function<void(int)> setter);

// From the getter's value when the tween starts to `end`. For float, Vec2,
// Vec3, Vec4 and Color; the type comes from `end`. UI and material helpers
// build their fades, colours, fill amounts and material floats on this.
template <class T>
Tween TweenTo(Object* target, std::type_identity_t<std::function<T()>> getter,
              std::type_identity_t<std::function<void(T)>> setter, T end, float duration);

extern template Tween TweenTo<float>(Object*, std::function<float()>, std::function<void(float)>, float, float);
extern template Tween TweenTo<Vec2>(Object*, std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float);
extern template Tween TweenTo<Vec3>(Object*, std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float);
extern template Tween TweenTo<Vec4>(Object*, std::function<Vec4()>, std::function<void(Vec4)>, Vec4, float);
extern template Tween TweenTo<Color>(Object*, std::function<Color()>, std::function<void(Color)>, Color, float);

// Types fullText in over the duration, character by character, from empty
// (rich-text tags appear whole and count as no characters). The setter is
// called whenever the shown part changes.
Tween TweenText(Object* target, std::string fullText, float duration,
                std::function<void(const std::string&)> setter, bool richText = true);
