/*
 * Derives styled runs and tag-free text from the label's string on each call, keeping no cached
 * result.
 */
#include "platform/ui/text.h"

#include "platform/object/component_registry.h"

REGISTER_COMPONENT(Text);

std::vector<TextRun> Text::runs() const {
    if (!_richText) {
        // Gives no runs at all rather than one empty run.
        if (_text.empty()) return {};
        return {TextRun{_text, _color, false, false, static_cast<float>(_fontSize)}};
    }
    return ParseRichText(_text, _color, static_cast<float>(_fontSize));
}

std::string Text::displayedText() const { return _richText ? StripRichText(_text) : _text; }
