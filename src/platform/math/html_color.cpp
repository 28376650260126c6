/*
 * Turns colour text into a Color by one of two paths picked by the first character: a leading '#'
 * commits to hex digits and never falls back to names, while other text is looked up in a fixed
 * table. Either path writes the result only after the whole text has been accepted.
 */
#include "platform/math/html_color.h"

#include <cctype>
#include <string>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast matters because tolower is undefined for negative char values.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Folds only text, so lowerName must already be lower case.
bool SameLetters(std::string_view text, std::string_view lowerName) {
    if (text.size() != lowerName.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != lowerName[i]) return false;
    return true;
}

}  // namespace

bool ParseHtmlColor(std::string_view text, Color& out) {
    if (!text.empty() && text[0] == '#') {
        std::string_view hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        // Alpha starts at 1, so six digits give an opaque colour.
        float channel[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < hex.size(); i += 2) {
            int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return false;
            // "#ff8000" yields 255, 128 and 0, stored as 1, about 0.502 and 0.
            channel[i / 2] = (hi * 16 + lo) / 255.f;
        }
        out = Color{channel[0], channel[1], channel[2], channel[3]};
        return true;
    }
    struct Named { const char* name; Color color; };
    static const Named kNames[] = {
        {"red", {1, 0, 0, 1}},      {"green", {0, 0.5f, 0, 1}},   {"lime", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},     {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},
        {"yellow", {1, 1, 0, 1}},   {"orange", {1, 0.647f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},  {"magenta", {1, 0, 1, 1}},
    };
    for (auto& n : kNames)
        if (SameLetters(text, n.name)) {
            out = n.color;
            return true;
        }
    return false;
}
