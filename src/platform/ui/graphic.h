#pragma once
#include "platform/math/math.h"
#include "platform/object/component.h"

class Canvas;
class RectTransform;

// Something a canvas draws: an image or a text label. A graphic with
// raycastTarget takes the pointer (it counts as "over the UI" and can press
// the button it belongs to); one without lets the pointer through.
class Graphic : public Component {
public:
    Color _color{1.f, 1.f, 1.f, 1.f};
    bool _raycastTarget = true;

    const Color& color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    float alpha() const { return _color.a; }
    void SetAlpha(float a) { _color.a = a; }
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    void Awake() override;
};
