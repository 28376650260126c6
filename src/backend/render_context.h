#pragma once
#include <string>

#include "backend/code_sprites.h"
#include "backend/font_atlas.h"
#include "backend/gpu_meshes.h"
#include "backend/gpu_textures.h"
#include "backend/quad_batch.h"
#include "backend/text_layout_cache.h"

// What the passes of one frame share: GPU copies, the quad batch, the
// fonts and the code-made sprites, and the size drawn at.
struct RenderContext {
    GpuTextures textures;
    GpuMeshes meshes;
    QuadBatch batch;
    FontAtlas font;
    // The rounded display face of titles and messages (fonts-comfortaa);
    // texts asking for it fall back to the default font when it is missing.
    FontAtlas display;
    CodeSprites sprites;
    // The kept glyph layouts of the texts drawn in the world.
    TextLayoutCache worldTexts;
    int width = 1, height = 1;
    // The frame's row at the bottom of the framebuffer drawn into: 0 for a
    // whole frame, the band's first row when a tall picture is drawn in
    // horizontal bands. Window-space rectangles (scissors) subtract it.
    int bandY = 0;

    // The atlas a text asking for the font named `name` is drawn with.
    FontAtlas& FontFor(const std::string& name) {
        return name == FontAtlas::kDisplayFontName && display.loaded() ? display : font;
    }

    // The GL texture of `t`, plain white when there is none.
    unsigned Texture(::Texture* t) { return textures.Get(t ? t : sprites.white()); }
};

// Colours multiply channel by channel.
inline Color operator*(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
