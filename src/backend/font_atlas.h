#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/math.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_anchor.h"
#include "platform/ui/ui_rect.h"

// One laid-out glyph in the text's local units (y up).
struct GlyphQuad {
    Vec2 min{0.f}, max{0.f};
    Vec2 uvMin{0.f}, uvMax{0.f};  // uvMin goes with min (bottom-left)
    Color color;
    bool bold = false;
    bool italic = false;
    float size = 0.f;  // em size of its run
    bool baseColor = true;  // its run is in the text's own colour
};

// A TrueType font (DejaVuSans by default) rasterized once into a
// single-channel atlas with stb_truetype, oversampled so it stays crisp at
// phone sizes, and a layout that turns rich-text runs into glyph quads.
class FontAtlas {
public:
    static constexpr float kBakeSize = 64.f;  // em size the glyphs are rasterized at
    static constexpr int kAtlasSize = 1024;
    // Where the default font lives on Debian (fonts-dejavu-core).
    static const char* DefaultPath();
    // The rounded bold display face (fonts-comfortaa), by the name texts ask for it.
    static constexpr const char* kDisplayFontName = "Comfortaa";
    static const char* DisplayPath();

    FontAtlas() = default;
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Reads the font and packs the atlas (CPU side); false and `error` set
    // when the file is missing or not a font.
    bool Load(const std::string& path, std::string& error);
    bool loaded() const { return !_glyphs.empty(); }
    // Uploads the atlas to GL on first call (needs a current context).
    unsigned texture();

    // Lays out `runs` in `box`: lines break at '\n' and, when `wrap`, before a
    // word that would cross the box's width. Sizes are em sizes in the same
    // units as the box. Quads are appended to `out`.
    void Layout(const std::vector<TextRun>& runs, float baseSize, const UiRect& box, TextAnchor anchor, bool wrap,
                std::vector<GlyphQuad>& out) const;
    // The width of `text` laid out on one line at em size `size`, in the
    // units Layout uses (the sum of its glyphs' advances).
    float LineWidth(const std::string& text, float size) const;
    // Line spacing per unit of em size.
    float lineSpacing() const { return _ascent - _descent + _lineGap; }
    float ascent() const { return _ascent; }

private:
    struct Glyph {
        float x0, y0, x1, y1;  // atlas pixels
        float xoff, yoff, xoff2, yoff2;  // bake pixels from the pen, y down
        float advance;
    };
    const Glyph* Find(uint32_t codepoint) const;

    std::unordered_map<uint32_t, Glyph> _glyphs;
    std::vector<unsigned char> _pixels;
    unsigned _texture = 0;
    // Vertical metrics per unit of em size.
    float _ascent = 0.8f, _descent = -0.2f, _lineGap = 0.f;
};

// The code points of a UTF-8 string; invalid bytes read as U+FFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& text);
