#include "backend/text_layout_cache.h"

#include "platform/ui/text.h"

namespace {
bool Same(const UiRect& a, const UiRect& b) { return a.min == b.min && a.size == b.size; }
}  // namespace

const std::vector<GlyphQuad>& TextLayoutCache::Glyphs(const Text& text, const FontAtlas& font, const UiRect& box) {
    Entry& e = _entries[&text];
    e.drawnInFrame = _frame;
    bool same = e.font == &font && e.fontSize == text.fontSize() && e.richText == text.richText() &&
                e.alignment == text.alignment() && Same(e.box, box) && e.text == text.text();
    if (same) return e.glyphs;
    e.text = text.text();
    e.font = &font;
    e.fontSize = text.fontSize();
    e.richText = text.richText();
    e.alignment = text.alignment();
    e.box = box;
    e.glyphs.clear();
    font.Layout(text.runs(), static_cast<float>(text.fontSize()), box, text.alignment(), true, e.glyphs);
    ++_layoutsRun;
    return e.glyphs;
}

void TextLayoutCache::EndFrame() {
    std::erase_if(_entries, [this](const auto& kv) { return kv.second.drawnInFrame != _frame; });
    ++_frame;
}
