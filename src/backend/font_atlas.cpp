/*
 * Rasterizes one TrueType font into a single-channel atlas and turns styled text into positioned,
 * textured quads. Load must succeed first: it fills the glyph table and the vertical metrics,
 * which the const methods read, and the pixels, which texture() later hands to GL and frees.
 * Layout and LineWidth both decode their text with DecodeUtf8, look each code point up through
 * Find and scale its advance from the bake size. Neither touches GL, so text can be measured and
 * laid out before the texture exists.
 */
#include "backend/font_atlas.h"

#include <epoxy/gl.h>
#include <stb_truetype.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

std::vector<uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of continuation bytes; a stray continuation
        // byte or an impossible lead gives -1. For example, 0xC3 >> 5 is 6, so one byte follows.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // A sequence cut off by the end of the string is refused here, so the loop below never
        // reads past it.
        if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) |
        // 0x29 gives 0xE9.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto n = static_cast<unsigned char>(text[i + k]);
            if ((n & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (n & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so a valid character after it survives: C3 41 reads
            // as U+FFFD, then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

const char* FontAtlas::DefaultPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

const char* FontAtlas::DisplayPath() { return "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"; }

FontAtlas::~FontAtlas() {
    // Deleting the texture needs the GL context it was made in to be current still.
    if (_texture) glDeleteTextures(1, &_texture);
}

bool FontAtlas::Load(const std::string& path, std::string& error) {
    // Read at the file's own size: a vector grown byte by byte would hold
    // up to twice the font while it loads.
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(path, sizeError);  // fails on a folder too
    std::ifstream in(path, std::ios::binary);
    if (sizeError || !in) {
        error = "cannot read the font " + path;
        return false;
    }
    std::vector<unsigned char> file(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(file.data()), static_cast<std::streamsize>(file.size()))) {
        error = "cannot read the font " + path;
        return false;
    }
    stbtt_fontinfo info;
    // The empty check comes first because stb_truetype reads the header straight from the pointer.
    if (file.empty() || !stbtt_InitFont(&info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0))) {
        error = "not a TrueType font: " + path;
        return false;
    }
    // Scaled to an em of one, the metrics need only multiplying by a text's size.
    float emScale = stbtt_ScaleForMappingEmToPixels(&info, 1.f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    _ascent = ascent * emScale;
    _descent = descent * emScale;
    _lineGap = gap * emScale;

    // Latin text, Latin-1 (accents, currency), and the usual punctuation.
    struct Range {
        int first, count;
    };
    // Each entry is a first code point and a count: 0x2010 with 0x18 covers U+2010 to U+2027.
    // U+FFFD has to stay, since Find falls back to it.
    const Range ranges[] = {{32, 95}, {160, 96}, {0x2010, 0x18}, {0x20AC, 1}, {0x2713, 1}, {0xFFFD, 1}};
    _pixels.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, _pixels.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr)) {
        error = "cannot pack the font atlas";
        return false;
    }
    stbtt_PackSetOversampling(&pack, 2, 2);
    _glyphs.clear();
    for (const Range& r : ranges) {
        std::vector<stbtt_packedchar> chars(static_cast<size_t>(r.count));
        // STBTT_POINT_SIZE makes kBakeSize an em size, not an ascent-to-descent height; the size /
        // kBakeSize scaling in Layout and LineWidth depends on that.
        if (!stbtt_PackFontRange(&pack, file.data(), 0, STBTT_POINT_SIZE(kBakeSize), r.first, r.count, chars.data()))
            continue;  // glyphs that do not fit are left out; the rest still shows
        for (int i = 0; i < r.count; ++i) {
            const auto& c = chars[static_cast<size_t>(i)];
            // The slots start zeroed, so one with no extent and no advance holds no glyph. Leaving
            // it out of the table lets Find use the replacement.
            if (c.x1 == 0 && c.xadvance == 0) continue;
            _glyphs[static_cast<uint32_t>(r.first + i)] = {
                float(c.x0), float(c.y0), float(c.x1), float(c.y1), c.xoff, c.yoff, c.xoff2, c.yoff2, c.xadvance};
        }
    }
    stbtt_PackEnd(&pack);
    if (_glyphs.empty()) {
        error = "the font has none of the needed glyphs: " + path;
        return false;
    }
    return true;
}

unsigned FontAtlas::texture() {
    if (_texture || _pixels.empty()) return _texture;
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, _pixels.data());
    // Back to GL's default, so later uploads elsewhere are not read with this alignment.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Every glyph is packed at load and the texture lives as long as the
    // atlas (one context, never lost or re-made), so the GL copy is the
    // only one needed: the megabyte of pixels goes.
    std::vector<unsigned char>().swap(_pixels);
    return _texture;
}

// Null only when the font lacks the replacement glyph too; callers then give the character no
// width and no quad.
const FontAtlas::Glyph* FontAtlas::Find(uint32_t cp) const {
    auto it = _glyphs.find(cp);
    if (it != _glyphs.end()) return &it->second;
    it = _glyphs.find(0xFFFD);
    return it != _glyphs.end() ? &it->second : nullptr;
}

void FontAtlas::Layout(const std::vector<TextRun>& runs, float baseSize, const UiRect& box, TextAnchor anchor,
                       bool wrap, std::vector<GlyphQuad>& out) const {
    struct Item {
        uint32_t cp;
        const TextRun* run;
        float size;
        float advance;
    };
    struct Line {
        std::vector<Item> items;
        float width = 0.f;
        float size = 0.f;  // largest em size on the line
    };
    std::vector<Line> lines(1);
    std::vector<Item> word;
    float wordWidth = 0.f;
    auto flushWord = [&] {
        Line& line = lines.back();
        // With a box 100 wide, a line at 70 and a word of 40, 110 passes 100.01 and the word moves
        // down. A word wider than the box stays whole on a line of its own. The small slack
        // absorbs float rounding.
        if (wrap && !line.items.empty() && line.width + wordWidth > box.width() + 0.01f) {
            // Trailing spaces of the full line do not count toward its width.
            while (!line.items.empty() && line.items.back().cp == ' ') {
                line.width -= line.items.back().advance;
                line.items.pop_back();
            }
            lines.emplace_back();
        }
        // Fetched again because emplace_back may have moved the lines, leaving the earlier
        // reference dangling.
        Line& target = lines.back();
        for (const Item& it : word) {
            target.items.push_back(it);
            target.width += it.advance;
            target.size = std::max(target.size, it.size);
        }
        word.clear();
        wordWidth = 0.f;
    };
    for (const TextRun& run : runs) {
        float size = run.size > 0.f ? run.size : baseSize;
        for (uint32_t cp : DecodeUtf8(run.text)) {
            if (cp == '\r') continue;
            if (cp == '\n') {
                flushWord();
                // Gives a blank line the height of the run that holds its line break.
                lines.back().size = std::max(lines.back().size, size);
                lines.emplace_back();
                continue;
            }
            const Glyph* g = Find(cp);
            float adv = g ? g->advance * size / kBakeSize : 0.f;
            word.push_back({cp, &run, size, adv});
            wordWidth += adv;
            if (cp == ' ') flushWord();
        }
    }
    flushWord();

    float total = 0.f;
    for (Line& l : lines) {
        if (l.size <= 0.f) l.size = baseSize;
        total += l.size * lineSpacing();
    }
    float vf = VerticalFraction(anchor), hf = HorizontalFraction(anchor);
    // Y points up, so text starts from the box's top edge. With a height of 100, a total of 40 and
    // a fraction of 0.5, it starts 30 lower; text taller than the box gives a negative gap and
    // spills over evenly at that fraction.
    float top = box.max().y - (box.height() - total) * (1.f - vf);
    for (const Line& l : lines) {
        float baseline = top - l.size * _ascent;
        float x = box.min.x + (box.width() - l.width) * hf;
        for (const Item& it : l.items) {
            const Glyph* g = Find(it.cp);
            if (g && it.cp != ' ') {
                float s = it.size / kBakeSize;
                GlyphQuad q;
                // Glyph offsets run y down from the pen, so they are negated and yoff2, the lower
                // edge, gives the minimum. The texture rows swap likewise: y1 goes with the
                // bottom.
                q.min = {x + g->xoff * s, baseline - g->yoff2 * s};
                q.max = {x + g->xoff2 * s, baseline - g->yoff * s};
                q.uvMin = {g->x0 / kAtlasSize, g->y1 / kAtlasSize};
                q.uvMax = {g->x1 / kAtlasSize, g->y0 / kAtlasSize};
                q.color = it.run->color;
                q.bold = it.run->bold;
                q.italic = it.run->italic;
                q.size = it.size;
                q.baseColor = it.run->baseColor;
                out.push_back(q);
            }
            x += it.advance;
        }
        top -= l.size * lineSpacing();
    }
}

float FontAtlas::LineWidth(const std::string& text, float size) const {
    float width = 0.f;
    for (uint32_t cp : DecodeUtf8(text)) {
        // Line breaks are skipped, or they would be measured as the replacement glyph.
        if (cp == '\r' || cp == '\n') continue;
        if (const Glyph* g = Find(cp)) width += g->advance * size / kBakeSize;
    }
    return width;
}
