#pragma once
#include <optional>
#include <unordered_map>
#include <vector>

#include "backend/quad_batch.h"
#include "backend/render_context.h"
#include "backend/text_layout_cache.h"
#include "backend/ui_frame_key.h"
#include "backend/ui_layer.h"
#include "platform/ui/ui_rect.h"

class Canvas;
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
// The quads of a frame are kept: a frame where nothing the picture follows
// changed (UiFrameKey) draws the kept quads again without building any.
// A whole frame keeps the canvases' picture too (UiLayer), drawn once when
// they change and laid over each frame with one draw; a UI that changes on
// frame after frame (an animation) and a frame drawn in bands draw the kept
// quads straight. The edge arrows, which move as the
// player walks, are kept apart and drawn as quads under it.
class UiPass {
public:
    void Draw(RenderContext& ctx);
    // Corner radius of a panel without a sprite, canvas units.
    static constexpr float kPanelRadius = 30.f;
    // The most of the frame's rows a kept layer of the UI may hold.
    static constexpr float kLayerRowsShare = 0.4f;
    // The kept glyph layouts of the texts drawn.
    const TextLayoutCache& textLayouts() const { return _texts; }

private:
    void Visit(RenderContext& ctx, Transform& t, const std::optional<UiRect>& clip);
    void DrawGraphic(RenderContext& ctx, Graphic& g, Vec2 offset, const std::optional<Color>& shadow);
    void DrawImage(RenderContext& ctx, Image& image, const Color& color, Vec2 offset);
    void DrawText(RenderContext& ctx, Text& text, const Color& tint, Vec2 offset, bool shadow);
    void Build(RenderContext& ctx, const std::vector<Canvas*>& canvases);
    void BuildArrows(RenderContext& ctx);
    void DrawArrows(RenderContext& ctx);
    void SetClip(RenderContext& ctx, const std::optional<UiRect>& clip);
    void ApplyClip(RenderContext& ctx, const std::optional<UiRect>& clip);
    void DrawKept(RenderContext& ctx);
    void KeepRuns(const RenderContext& ctx);
    enum class LayerState;
    LayerState DrawLayer(RenderContext& ctx);
    void DrawIndicators(RenderContext& ctx);

    std::unordered_map<const Graphic*, Color> _tints;
    std::optional<UiRect> _activeClip;
    // Where the kept quads change their clip: before the kept draw `at`.
    struct ClipChange {
        size_t at;
        std::optional<UiRect> clip;
    };
    std::vector<ClipChange> _clips;
    // Each kept draw's clip, and the frame rows its quads reach ([first,
    // last), clipped); one span per quad, for the layer's strips.
    std::vector<std::optional<UiRect>> _runClips;
    std::vector<std::pair<int, int>> _runRows, _quadRows;
    UiLayer _layer;
    // Whether the layer holds the kept quads' picture, or they are drawn
    // straight until they change (too tall a layer for what it spares).
    enum class LayerState { Stale, Drawn, Refused };
    LayerState _layerState = LayerState::Stale;
    bool _changedBefore = false;  // the frame before changed the UI
    int _lastBandY = -1;       // the band drawn before, -1 before any
    std::vector<std::pair<const Graphic*, Color>> _tintList;
    std::vector<Canvas*> _canvases;  // reused: the root canvases of a frame
    UiFrameKey _key, _arrowKey;
    KeptQuads _kept, _arrows;
    TextLayoutCache _texts;
    std::vector<GlyphQuad> _shadowGlyphs;  // reused: a shadow's one-colour copy
};
