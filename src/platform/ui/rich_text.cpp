/*
 * Splits tagged text into runs of one style. The parser walks the text once, gathering characters
 * until an understood tag ends the run, and ApplyTag pushes or pops the style for what follows.
 * Two stacks move together: the styles, with the label's own at the bottom, and the names of the
 * open tags. Stripping reuses the same parser, so both agree on what counts as a tag.
 */
#include "platform/ui/rich_text.h"

#include <cctype>
#include <cstdlib>

#include "platform/math/html_color.h"

namespace {
struct Style {
    Color color;
    bool bold = false;
    bool italic = false;
    float size = 0.f;
    bool baseColor = true;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Applies one tag (the text between '<' and '>'); false if it is not one we know.
bool ApplyTag(std::string_view tag, std::vector<Style>& stack, std::vector<std::string>& open) {
    std::string t = Lower(tag);
    if (!t.empty() && t[0] == '/') {
        std::string name = t.substr(1);
        // Only the innermost open tag can be closed: in "<b><i>x</b>" the end tag stays as text.
        // Refusing when nothing is open also keeps the base style on the stack.
        if (open.empty() || open.back() != name) return false;
        open.pop_back();
        stack.pop_back();
        return true;
    }
    // Starts from the enclosing style, so nested tags add up and bold text inside a colour tag
    // keeps that colour.
    Style s = stack.back();
    std::string name;
    if (t == "b") {
        s.bold = true;
        name = "b";
    } else if (t == "i") {
        s.italic = true;
        name = "i";
    } else if (t.rfind("color=", 0) == 0) {
        // Taken from the tag as written, not from the lowercase copy; one pair of matching quotes
        // is dropped.
        std::string_view v = tag.substr(6);
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
        if (!ParseHtmlColor(v, s.color)) return false;
        s.baseColor = false;
        name = "color";
    } else if (t.rfind("size=", 0) == 0) {
        std::string v(tag.substr(5));
        char* end = nullptr;
        float size = std::strtof(v.c_str(), &end);
        // strtof stops at the first character it cannot use, so "20px" counts as 20, while no
        // number at all is refused.
        if (end == v.c_str() || size <= 0.f) return false;
        s.size = size;
        name = "size";
    } else {
        return false;
    }
    stack.push_back(s);
    open.push_back(name);
    return true;
}
}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const Color& baseColor, float baseSize) {
    std::vector<Style> stack{Style{baseColor, false, false, baseSize, true}};
    std::vector<std::string> open;
    std::vector<TextRun> runs;
    std::string current;
    auto flush = [&] {
        // Tags that touch each other leave no empty run between them.
        if (current.empty()) return;
        const Style& s = stack.back();
        runs.push_back({current, s.color, s.bold, s.italic, s.size, s.baseColor});
        current.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                auto before = stack;
                auto beforeOpen = open;
                // flush reads the top of the stack, which by then holds the new style, so the old
                // one is put back on top for that call. "a<b>c" thus gives a plain "a" and a bold
                // "c".
                Style top = stack.back();
                if (ApplyTag(tag, stack, open)) {
                    // The text so far belongs to the style before the tag.
                    stack.push_back(top);
                    flush();
                    stack.pop_back();
                    // The loop's own increment then steps past the '>'.
                    i = close;
                    continue;
                }
                stack = std::move(before);
                open = std::move(beforeOpen);
            }
        }
        // After a refused tag only its '<' is kept and scanning goes on at the next character, so
        // in "<<b>x" the second '<' still opens a bold tag.
        current += text[i];
    }
    flush();
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (auto& run : ParseRichText(text, Color{1, 1, 1, 1}, 0.f)) out += run.text;
    return out;
}
