#include "platform/tween/text_reveal.h"

namespace {

// Length in bytes of the UTF-8 code point starting at text[i].
size_t CodePointLength(std::string_view text, size_t i) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t n = 1;
    if (lead >= 0xF0) n = 4;
    else if (lead >= 0xE0) n = 3;
    else if (lead >= 0xC0) n = 2;
    // A broken sequence at the end counts as what is left of it.
    return i + n <= text.size() ? n : text.size() - i;
}

// Length of the tag at text[i], or 0 if none starts there.
size_t TagLength(std::string_view text, size_t i, bool richText) {
    if (!richText || text[i] != '<') return 0;
    size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos) return 0;
    return close - i + 1;
}

}  // namespace

int VisibleCharacterCount(std::string_view text, bool richText) {
    int count = 0;
    for (size_t i = 0; i < text.size();) {
        if (size_t tag = TagLength(text, i, richText)) {
            i += tag;
            continue;
        }
        i += CodePointLength(text, i);
        ++count;
    }
    return count;
}

std::string RevealCharacters(std::string_view text, int count, bool richText) {
    if (count <= 0) return {};
    // All shown: closing tags after the last character belong to it.
    if (count >= VisibleCharacterCount(text, richText)) return std::string(text);
    int shown = 0;
    size_t i = 0;
    while (i < text.size() && shown < count) {
        if (size_t tag = TagLength(text, i, richText)) {
            i += tag;
            continue;
        }
        i += CodePointLength(text, i);
        ++shown;
    }
    return std::string(text.substr(0, i));
}
