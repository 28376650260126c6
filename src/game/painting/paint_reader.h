#pragma once
#include "game/shared/reader.h"
#include "platform/math/math.h"
#include "platform/object/object.h"

class ColorReader;
class TwoPointHitter;

// A paint probe: reads the paint at its spot once each time its hitter is
// switched on, and judges whether it is close enough to the colour the
// level asks for there. Without an expected colour any paint is right.
class PaintReader : public Reader {
public:
    // The expected colour (only r, g, b are compared), or none.
    bool _hasRightColor = false;
    Color _rightColor = Color::White();
    // Largest accepted colour distance, in hundredths of the unit colour cube.
    float _tolerance = 25.f;
    FIELDS(_hasRightColor, _rightColor, _tolerance)

    void SetRightColor(const Color& color) {
        _rightColor = color;
        _hasRightColor = true;
    }

    // Judges the colour the reader holds, then switches the hitter off so
    // each enabling gives one reading.
    void Read();

    TwoPointHitter* hitter() const { return _hitter.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen();

    Ref<ColorReader> _colorReader;
    Ref<TwoPointHitter> _hitter;
    uint64_t _colorListener = 0;
};
