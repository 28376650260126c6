/*
 * Builds tweens that read and write a control's alpha, colour or fill amount through a getter and
 * a setter lambda. The image and text overloads share two helpers that work on their common
 * Graphic base.
 */
#include "platform/ui/ui_tweens.h"

#include "platform/tween/value_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
Tween Fade(Graphic& g, float endAlpha, float duration) {
    // The lambdas are kept by the tween after this call returns, so they capture the control's
    // address by value and act on the control itself, not a copy.
    Graphic* p = &g;
    return TweenTo<float>(p, [p] { return p->alpha(); }, [p](float a) { p->SetAlpha(a); }, endAlpha, duration);
}
Tween Recolor(Graphic& g, const Color& end, float duration) {
    Graphic* p = &g;
    return TweenTo<Color>(p, [p] { return p->color(); }, [p](Color c) { p->SetColor(c); }, end, duration);
}
}  // namespace

Tween TweenFade(Image& image, float endAlpha, float duration) { return Fade(image, endAlpha, duration); }
Tween TweenColor(Image& image, const Color& end, float duration) { return Recolor(image, end, duration); }
Tween TweenFade(Text& text, float endAlpha, float duration) { return Fade(text, endAlpha, duration); }
Tween TweenColor(Text& text, const Color& end, float duration) { return Recolor(text, end, duration); }

// The end value is handed on as given, with no clamp to 0..1 here.
Tween TweenFillAmount(Image& image, float end, float duration) {
    Image* p = &image;
    return TweenTo<float>(p, [p] { return p->fillAmount(); }, [p](float f) { p->SetFillAmount(f); }, end, duration);
}
