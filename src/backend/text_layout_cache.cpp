/*
 * Keeps glyph layouts by owner address and runs the font's layout only when the key differs from
 * the stored one. Each request stamps its entry with the current frame, and EndFrame drops entries
 * without that stamp, so a returned reference must not be held past it.
 */
#include "backend/text_layout_cache.h"

#include "platform/ui/text.h"

namespace {
bool Same(const TextLayoutKey& a, const TextLayoutKey& b) {
    return a.font == b.font && a.size == b.size && a.richText == b.richText && a.alignment == b.alignment &&
           a.wrap == b.wrap && a.box.min == b.box.min && a.box.size == b.box.size && a.text == b.text;
}
}  // namespace

const std::vector<GlyphQuad>& TextLayoutCache::Glyphs(const void* owner, const TextLayoutKey& key,
                                                      const std::function<std::vector<TextRun>()>& runs) {
    Entry& e = _entries[owner];
    e.drawnInFrame = _frame;
    if (e.laidOut && Same(e.key, key)) return e.glyphs;
    e.text.assign(key.text);
    e.key = key;
    // The key arrived viewing the caller's string, which may change or go away; from here it views
    // the entry's copy.
    e.key.text = e.text;
    e.laidOut = true;
    e.glyphs.clear();
    if (key.font) key.font->Layout(runs(), key.size, key.box, key.alignment, key.wrap, e.glyphs);
    ++_layoutsRun;
    return e.glyphs;
}

const std::vector<GlyphQuad>& TextLayoutCache::Glyphs(const Text& text, const FontAtlas& font, const UiRect& box) {
    TextLayoutKey key{text.text(), &font, static_cast<float>(text.fontSize()), text.richText(), text.alignment(), box,
                      true};
    return Glyphs(&text, key, [&text] { return text.runs(); });
}

void TextLayoutCache::EndFrame() {
    // An entry last stamped in frame 5 survives the end of frame 5 and goes at the end of frame 6.
    std::erase_if(_entries, [this](const auto& kv) { return kv.second.drawnInFrame != _frame; });
    ++_frame;
}
