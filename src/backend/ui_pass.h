#pragma once
#include <optional>
#include <unordered_map>
#include <vector>

#include "backend/render_context.h"
#include "backend/text_layout_cache.h"
#include "platform/ui/ui_rect.h"

class Graphic;
class Image;
class Text;
class Transform;

// Draws the screen-space canvases over the world, lowest sortingOrder
// first, each tree parents before children: images (sprites, or rounded
// panels cut from the code-made rounded rectangle; fills by amount),
// text in the TrueType font, drop shadows, button tints, and scroll views
// clipping what lies inside them. Then the target indicator's edge arrows.
// It searches nothing: buttons and indicators come from their registries,
// and each text's glyphs are laid out again only when the text changed.
class UiPass {
public:
    void Draw(RenderContext& ctx);
    // Corner radius of a panel without a sprite, canvas units.
    static constexpr float kPanelRadius = 30.f;
    // The kept glyph layouts of the texts drawn.
    const TextLayoutCache& textLayouts() const { return _texts; }

private:
    void Visit(RenderContext& ctx, Transform& t, const std::optional<UiRect>& clip);
    void DrawGraphic(RenderContext& ctx, Graphic& g, Vec2 offset, const std::optional<Color>& shadow);
    void DrawImage(RenderContext& ctx, Image& image, const Color& color, Vec2 offset);
    void DrawText(RenderContext& ctx, Text& text, const Color& tint, Vec2 offset, bool shadow);
    void SetClip(RenderContext& ctx, const std::optional<UiRect>& clip);
    void DrawIndicators(RenderContext& ctx);

    std::unordered_map<const Graphic*, Color> _tints;
    std::optional<UiRect> _activeClip;
    TextLayoutCache _texts;
    std::vector<GlyphQuad> _shadowGlyphs;  // reused: a shadow's one-colour copy
};
