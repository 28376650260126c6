#pragma once
#include "platform/math/math.h"
#include "platform/object/component.h"

// A drop shadow drawn under the graphic on the same object: a copy of it in
// effectColor, offset by effectDistance (canvas units; x right, y up).
// Switched by the component's enabled flag.
class Shadow : public Component {
public:
    Color _effectColor{0.f, 0.f, 0.f, 0.5f};
    Vec2 _effectDistance{1.f, -1.f};
    bool _useGraphicAlpha = true;
    FIELDS(_effectColor, _effectDistance, _useGraphicAlpha)

    const Color& effectColor() const { return _effectColor; }
    void SetEffectColor(const Color& c) { _effectColor = c; }
    Vec2 effectDistance() const { return _effectDistance; }
    void SetEffectDistance(Vec2 d) { _effectDistance = d; }
    bool useGraphicAlpha() const { return _useGraphicAlpha; }
};
