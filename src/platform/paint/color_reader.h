#pragma once
#include "platform/loop/event.h"
#include "platform/object/component.h"
#include "platform/paint/paint_hit.h"

class TwoPointHitter;

// Reads the painted colour at the texel its hitter finds and reports it
// through OnColor; keeps the last colour read.
class ColorReader : public Component {
public:
    Ref<TwoPointHitter> _hitter;  // none: the one on the same object
    FIELDS(_hitter)

    Event<Color> OnColor;

    const Color& color() const { return _color; }
    bool hasColor() const { return _hasColor; }
    // Reads the texel of a hit and raises OnColor.
    void Read(const PaintHit& hit);

protected:
    void OnEnable() override;
    // A hitter added after this reader is picked up here.
    void Start() override { if (!_listening) OnEnable(); }
    void OnDisable() override;

private:
    Ref<TwoPointHitter> _listening;
    Color _color = Color::Clear();
    bool _hasColor = false;
};
