#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backend/font_atlas.h"
#include "platform/ui/text_anchor.h"
#include "platform/ui/ui_rect.h"

class Text;

// Everything a text's glyph layout follows. The colour is not in it: glyphs
// in the text's own colour are recoloured as they are drawn, so a fading
// label is not laid out again every frame.
struct TextLayoutKey {
    std::string_view text;
    const FontAtlas* font = nullptr;
    float size = 0.f;
    bool richText = true;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    UiRect box;
    bool wrap = true;
};

// The glyphs of each drawn text (a UI label or a text in the world), laid
// out once and kept until its key changes.
class TextLayoutCache {
public:
    // The glyphs of `owner`'s text: the kept ones when the key is the one
    // they were laid out for, else `runs` laid out anew.
    const std::vector<GlyphQuad>& Glyphs(const void* owner, const TextLayoutKey& key,
                                         const std::function<std::vector<TextRun>()>& runs);
    // A UI label laid out with `font` in `box` (its local rectangle),
    // wrapped at the box's width.
    const std::vector<GlyphQuad>& Glyphs(const Text& text, const FontAtlas& font, const UiRect& box);
    // Ends a drawn frame: forgets the texts not drawn since the last call,
    // so hidden and destroyed texts do not pile up.
    void EndFrame();

    // Layouts worked out so far (a text drawn unchanged adds none).
    uint64_t layoutsRun() const { return _layoutsRun; }
    size_t size() const { return _entries.size(); }

private:
    struct Entry {
        std::string text;
        TextLayoutKey key;  // its text views the entry's own copy
        std::vector<GlyphQuad> glyphs;
        uint64_t drawnInFrame = 0;
        bool laidOut = false;
    };
    // Keyed by the text's owner; a new owner at a freed one's address finds
    // the old entry only if everything the layout follows is equal, and then
    // the glyphs are the same ones.
    std::unordered_map<const void*, Entry> _entries;
    uint64_t _frame = 1;
    uint64_t _layoutsRun = 0;
};
