#include "game/boot/loading_line.h"

#include "game/extras/loading_animation.h"
#include "platform/object/component_registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_metrics.h"

REGISTER_COMPONENT(LoadingLine);

float LoadingLine::WordEnd() const {
    if (!word) return 0.f;
    const float size = static_cast<float>(word->fontSize());
    const float wordWidth = TextMetrics::LineWidth(word->font(), word->displayedText(), size);
    // The full dots, not the ones typed so far: the line stays put while they type.
    const Text* d = dots ? dots.get() : word.get();
    const float dotsWidth = TextMetrics::LineWidth(d->font(), LoadingAnimation::kDots, static_cast<float>(d->fontSize()));
    return (wordWidth - dotsWidth) / 2.f;
}

void LoadingLine::Place() {
    if (!word) return;
    RectTransform* rect = word->rectTransform();
    const Vec2 at = rect->anchoredPosition();
    // The label's box is right-aligned: its right edge is where the word ends.
    const float x = WordEnd() - rect->sizeDelta().x * (1.f - rect->pivot().x);
    if (x != at.x) rect->SetAnchoredPosition({x, at.y});
}
