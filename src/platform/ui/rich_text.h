#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.h"

// A piece of a label drawn in one style.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    float size = 0.f;  // 0 = the label's size
    // In the label's own colour (no colour tag around it), so a renderer
    // that kept the run can recolour it when only the label's colour moved.
    bool baseColor = true;
};

// Splits text with rich-text tags into runs: <color=#rrggbb> or
// <color=#rrggbbaa> or a colour name (red, green, blue, white, black,
// yellow, orange, grey...), <b>, <i>, <size=N>, each closed by its end tag.
// A tag that is not understood stays in the text as written, so a stray '<'
// never swallows the rest of a label.
std::vector<TextRun> ParseRichText(std::string_view text, const Color& baseColor, float baseSize);
// The characters a player reads: the text without its understood tags.
std::string StripRichText(std::string_view text);
