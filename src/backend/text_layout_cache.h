#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/font_atlas.h"
#include "platform/ui/text_anchor.h"
#include "platform/ui/ui_rect.h"

class Text;

// The glyphs of each UI text, laid out once and kept until what the layout
// follows changes: the string, the rich-text switch, the font, the font
// size, the alignment or the rectangle. The label's colour is not among
// them: glyphs in the label's own colour are recoloured as they are drawn,
// so a fading label is not laid out again every frame.
class TextLayoutCache {
public:
    // The glyphs of `text` laid out with `font` in `box` (the text's local
    // rectangle), wrapped at the box's width.
    const std::vector<GlyphQuad>& Glyphs(const Text& text, const FontAtlas& font, const UiRect& box);
    // Ends a drawn frame: forgets the texts not drawn since the last call,
    // so hidden and destroyed labels do not pile up.
    void EndFrame();

    // Layouts worked out so far (a text drawn unchanged adds none).
    uint64_t layoutsRun() const { return _layoutsRun; }
    size_t size() const { return _entries.size(); }

private:
    struct Entry {
        std::string text;
        const FontAtlas* font = nullptr;
        int fontSize = 0;
        bool richText = false;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        UiRect box;
        std::vector<GlyphQuad> glyphs;
        uint64_t drawnInFrame = 0;
    };
    // Keyed by the label; a new label at a freed one's address finds the old
    // entry only if everything the layout follows is equal, and then the
    // glyphs are the same ones.
    std::unordered_map<const Text*, Entry> _entries;
    uint64_t _frame = 1;
    uint64_t _layoutsRun = 0;
};
