#pragma once
#include <string>

#include "platform/object/component.h"

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

// Text standing in the 3D world (floating labels, 3D buttons), drawn on the
// object's XY plane facing -Z. fontSize is in points; characterSize scales
// points to world units (a 10-point line at characterSize 0.1 is 1 unit).
class WorldText : public Component {
public:
    // Defined in the source, so any use of the type links its registration too.
    ~WorldText() override;
    std::string text;
    float fontSize = 36.f;
    float characterSize = 0.1f;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::Center;
    int sortingOrder = 0;
    FIELDS(text, fontSize, characterSize, color, alignment, sortingOrder)

    float lineHeight() const { return fontSize * characterSize / 10.f; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    size_t _drawIndex = static_cast<size_t>(-1);  // its place in the render registry
};
