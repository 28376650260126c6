/*
 * Builds the tweens that hand plain values to a setter instead of moving a transform. Each builder
 * wraps its arguments in a driver and passes it to StartTween with the duration and the target.
 * From then on the tween's state calls the driver's Begin once after the delay and Apply for each
 * value written. Floats, vectors and colours share ValueDriver, while whole numbers and text have
 * drivers of their own here.
 */
#include "platform/tween/value_tweens.h"

#include <cmath>

#include "platform/tween/text_reveal.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/value_driver.h"

namespace {

class IntDriver : public TweenDriver {
public:
    IntDriver(int from, int to, std::function<void(int)> setter) : _from(from), _to(to), _setter(std::move(setter)) {}

    // From 10 to 4 the change is -6; as a relative tween it is +4 and ends at 14.
    void Begin(bool relative) override { _change = relative ? _to : _to - _from; }

    void Apply(float t, Ease ease, int cycle) override {
        if (!_setter) return;
        // Worked in double, since a float holds whole numbers exactly only up to 2^24. From 0 to
        // 5, an eased 0.5 gives 2.5, which is written as 2.
        double amount = cycle + static_cast<double>(Evaluate(ease, t));
        double value = _from + _change * amount;
        _setter(static_cast<int>(std::nearbyint(value)));  // default rounding: half to even
    }

private:
    int _from, _to;
    int _change = 0;
    std::function<void(int)> _setter;
};

class TextDriver : public TweenDriver {
public:
    // Members are initialised in declaration order, so _length must stay declared after _text and
    // _richText: it counts from the members, the text parameter having been moved from.
    TextDriver(std::string text, bool richText, std::function<void(const std::string&)> setter)
        : _text(std::move(text)), _richText(richText), _setter(std::move(setter)),
          _length(VisibleCharacterCount(_text, _richText)) {}

    // No count of shown characters is -1, so the first Apply calls the setter even with nothing
    // revealed yet, which clears old text.
    void Begin(bool) override { _shown = -1; }

    // The cycle is ignored, so incremental loops type the text from empty again, as restarting
    // ones do.
    void Apply(float t, Ease ease, int) override {
        if (!_setter) return;
        int shown = static_cast<int>(std::lround(_length * Evaluate(ease, t)));
        if (shown == _shown) return;
        _shown = shown;
        _setter(RevealCharacters(_text, shown, _richText));
    }

private:
    std::string _text;
    bool _richText;
    std::function<void(const std::string&)> _setter;
    int _length;
    int _shown = -1;
};

}  // namespace

Tween TweenFloat(Object* target, float from, float to, float duration, std::function<void(float)> setter) {
    // The fixed start makes a getter needless; note that ValueDriver takes the end before the
    // start.
    return StartTween(std::make_unique<ValueDriver<float>>(nullptr, std::move(setter), to, from), duration, target);
}

Tween TweenInt(Object* target, int from, int to, float duration, std::function<void(int)> setter) {
    return StartTween(std::make_unique<IntDriver>(from, to, std::move(setter)), duration, target);
}

template <class T>
Tween TweenTo(Object* target, std::type_identity_t<std::function<T()>> getter,
              std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    // The getter is first called in Begin. If it is empty, the start falls back to the end value.
    return StartTween(std::make_unique<ValueDriver<T>>(std::move(getter), std::move(setter), end), duration, target);
}

// The template's body is visible only in this source, so a further type needs an instantiation
// here and its extern line in the header.
template Tween TweenTo<float>(Object*, std::function<float()>, std::function<void(float)>, float, float);
template Tween TweenTo<Vec2>(Object*, std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float);
template Tween TweenTo<Vec3>(Object*, std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float);
template Tween TweenTo<Vec4>(Object*, std::function<Vec4()>, std::function<void(Vec4)>, Vec4, float);
template Tween TweenTo<Color>(Object*, std::function<Color()>, std::function<void(Color)>, Color, float);

Tween TweenText(Object* target, std::string fullText, float duration,
                std::function<void(const std::string&)> setter, bool richText) {
    return StartTween(std::make_unique<TextDriver>(std::move(fullText), richText, std::move(setter)), duration, target);
}
