#pragma once
#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_anchor.h"

// A UI text label. With richText on, colour, bold, italic and size tags
// style parts of it ("<color=#00ff00>Good</color>"); runs() gives the
// styled pieces a renderer draws.
class Text : public Graphic {
public:
    std::string _text;
    std::string _font = "DejaVuSans";
    int _fontSize = 40;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    bool _richText = true;
    FIELDS(_color, _raycastTarget, _text, _font, _fontSize, _alignment, _richText)

    Text() { _color = Color{0.196f, 0.196f, 0.196f, 1.f}; }

    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    const std::string& font() const { return _font; }
    void SetFont(std::string font) { _font = std::move(font); }
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    bool richText() const { return _richText; }
    void SetRichText(bool on) { _richText = on; }

    std::vector<TextRun> runs() const;
    // What the player reads (tags removed when rich text is on).
    std::string displayedText() const;
};
