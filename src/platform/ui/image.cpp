/*
 * Works out which part of an image's rectangle a straight fill leaves visible, and sizes the
 * rectangle from its sprite.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/object/component_registry.h"
#include "platform/ui/rect_transform.h"

REGISTER_COMPONENT(Image);

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.f, 1.f); }

// The fill is clamped again because the public field can be written without the setter. A
// rectangle from x -100 to 100, filled 0.25 from origin 1, shows 50 to 100.
UiRect Image::VisibleRect() const {
    UiRect r = rectTransform()->rect();
    if (_type != ImageType::Filled) return r;
    float f = std::clamp(_fillAmount, 0.f, 1.f);
    if (_fillMethod == FillMethod::Horizontal) {
        float w = r.size.x * f;
        return {{_fillOrigin == 1 ? r.max().x - w : r.min.x, r.min.y}, {w, r.size.y}};
    }
    if (_fillMethod == FillMethod::Vertical) {
        float h = r.size.y * f;
        return {{r.min.x, _fillOrigin == 1 ? r.max().y - h : r.min.y}, {r.size.x, h}};
    }
    return r;
}

void Image::SetNativeSize() {
    // Without a sprite the size stays as it was.
    if (Sprite* s = sprite()) rectTransform()->SetSizeDelta({s->width(), s->height()});
}
