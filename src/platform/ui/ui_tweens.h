#pragma once
#include "platform/math/math.h"
#include "platform/tween/tween.h"

class Image;
class Text;

// UI tweens: each starts from the value the control has when the tween
// starts and dies with the control.

// Alpha of the colour to `endAlpha`.
Tween TweenFade(Image& image, float endAlpha, float duration);
Tween TweenColor(Image& image, const Color& end, float duration);
// Fill amount to `end` (0..1).
Tween TweenFillAmount(Image& image, float end, float duration);
Tween TweenFade(Text& text, float endAlpha, float duration);
Tween TweenColor(Text& text, const Color& end, float duration);
