#include "backend/ui_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "backend/world_quads.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/render/camera_rig_module.h"
#include "platform/render/target_indicator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"

namespace {

Vec3 Apply(const Mat4& m, Vec2 p) { return Vec3(m * Vec4(p.x, p.y, 0.f, 1.f)); }

// Where a radial fill starts and which way it runs, as an arc mask over the
// image's own 0..1 square.
Vec4 RadialMask(const Image& image) {
    float amount = std::clamp(image.fillAmount(), 0.f, 1.f);
    // Angles are degrees counted counterclockwise from the right, so a clockwise sweep is
    // negative.
    float sign = image.fillClockwise() ? -1.f : 1.f;
    int origin = image.fillOrigin();
    switch (image.fillMethod()) {
        case FillMethod::Radial360: {
            // Origins: bottom, right, top, left.
            const float start[] = {270.f, 0.f, 90.f, 180.f};
            // The mask holds centre x, centre y, start angle and signed sweep. Origin 2 (top),
            // clockwise at amount 0.25, gives start 90 and sweep -90: the top-right quarter.
            return {0.5f, 0.5f, start[std::clamp(origin, 0, 3)], sign * amount * 360.f};
        }
        case FillMethod::Radial180: {
            // Centred on the bottom, left, top or right edge, sweeping across the inside.
            const Vec2 centre[] = {{0.5f, 0.f}, {0.f, 0.5f}, {0.5f, 1.f}, {1.f, 0.5f}};
            const float cwStart[] = {180.f, 90.f, 0.f, 270.f};
            int o = std::clamp(origin, 0, 3);
            // The other direction starts from the far end of the same half circle. From the bottom
            // edge, clockwise runs 180 down to 0 and counterclockwise 0 up to 180, both across the
            // inside.
            float s = image.fillClockwise() ? cwStart[o] : cwStart[o] - 180.f;
            return {centre[o].x, centre[o].y, s, sign * amount * 180.f};
        }
        case FillMethod::Radial90: {
            // Corners: bottom-left, top-left, top-right, bottom-right.
            const Vec2 centre[] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
            const float cwStart[] = {90.f, 0.f, 270.f, 180.f};
            int o = std::clamp(origin, 0, 3);
            // As with the half circle, but a quarter: at the bottom-left corner clockwise runs 90
            // to 0 and counterclockwise 0 to 90.
            float s = image.fillClockwise() ? cwStart[o] : cwStart[o] - 90.f;
            return {centre[o].x, centre[o].y, s, sign * amount * 90.f};
        }
        default:
            return {0.5f, 0.5f, 0.f, 360.f};
    }
}

// One rectangle of an image: `part` of the `full` local rectangle, with the
// texture's uv spread over `full`, through `model`.
void EmitPart(RenderContext& ctx, const Mat4& model, const UiRect& part, const UiRect& full, Vec2 uv0, Vec2 uv1,
              const Vec4& color, const Vec4& mask, Vec2 offset) {
    auto corner = [&](float x, float y) {
        // Measured against the full rectangle, not the part, so a cut image shows a slice of its
        // picture instead of squeezing it. With full 200 wide and part 100 wide, the part's right
        // edge gets local x 0.5 and the middle of the uv range. The tiny minimum avoids dividing
        // by a zero size.
        Vec2 local = (Vec2(x, y) - full.min) / glm::max(full.size, Vec2(1e-6f));
        QuadVertex v;
        // The offset is added before the model matrix, so it is in the rectangle's own units and
        // scales and turns with it.
        v.position = Apply(model, Vec2(x, y) + offset);
        v.uv = uv0 + (uv1 - uv0) * local;
        v.color = color;
        v.local = local;
        v.arc = mask;
        return v;
    };
    QuadVertex q[4] = {corner(part.min.x, part.min.y), corner(part.min.x, part.max().y),
                       corner(part.max().x, part.max().y), corner(part.max().x, part.min.y)};
    ctx.batch.Add(q);
}

// The rounded panel: nine pieces of the code-made rounded rectangle, the
// corners kept round at any size.
void EmitRounded(RenderContext& ctx, const Mat4& model, const UiRect& part, const UiRect& full, const Vec4& color,
                 const Vec4& mask, Vec2 offset) {
    if (part.width() <= 0.f || part.height() <= 0.f) return;
    // Half the width and height cap the radius so that opposite corners never cross. A 40x100 part
    // gets radius 20 instead of 30, and its middle column shrinks to nothing.
    float r = std::min({UiPass::kPanelRadius, part.width() * 0.5f, part.height() * 0.5f});
    // The corner's share of the sprite's side. The corner pieces map this share to r units on both
    // axes, which keeps them round; the middle pieces stretch.
    float b = static_cast<float>(CodeSprites::kRoundedRadius) / CodeSprites::kRoundedSize;
    float xs[4] = {part.min.x, part.min.x + r, part.max().x - r, part.max().x};
    float ys[4] = {part.min.y, part.min.y + r, part.max().y - r, part.max().y};
    float us[4] = {0.f, b, 1.f - b, 1.f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips the empty middle strips left when the radius was capped.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            auto corner = [&](int ix, int iy) {
                Vec2 p(xs[ix], ys[iy]);
                QuadVertex v;
                v.position = Apply(model, p + offset);
                v.uv = {us[ix], us[iy]};
                v.color = color;
                v.local = (p - full.min) / glm::max(full.size, Vec2(1e-6f));
                v.arc = mask;
                return v;
            };
            QuadVertex q[4] = {corner(i, j), corner(i, j + 1), corner(i + 1, j + 1), corner(i + 1, j)};
            ctx.batch.Add(q);
        }
}

// A clip in whole pixels: every pixel it touches.
struct PixelBox {
    int x0, y0, x1, y1;
    static PixelBox Of(const UiRect& r) {
        return {static_cast<int>(std::floor(r.min.x)), static_cast<int>(std::floor(r.min.y)),
                static_cast<int>(std::ceil(r.max().x)), static_cast<int>(std::ceil(r.max().y))};
    }
};

UiRect Intersect(const UiRect& a, const UiRect& b) {
    Vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
    // Rectangles that do not meet give a size of zero, not a negative one: 0..10 with 20..30 has
    // lo 20 and hi 10, so size 0.
    return {lo, glm::max(hi - lo, Vec2(0.f))};
}

}  // namespace

void UiPass::SetClip(RenderContext& ctx, const std::optional<UiRect>& clip) {
    bool same = clip.has_value() == _activeClip.has_value() &&
                (!clip || (clip->min == _activeClip->min && clip->size == _activeClip->size));
    if (same) return;
    ctx.batch.Flush();
    _activeClip = clip;
    _clips.push_back({_kept.draws(), clip});
}

void UiPass::ApplyClip(RenderContext& ctx, const std::optional<UiRect>& clip) {
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    const PixelBox b = PixelBox::Of(*clip);
    glScissor(b.x0, b.y0 - ctx.bandY, std::max(0, b.x1 - b.x0), std::max(0, b.y1 - b.y0));
}

void UiPass::DrawImage(RenderContext& ctx, Image& image, const Color& color, Vec2 offset) {
    RectTransform* rt = image.rectTransform();
    if (!rt) return;
    rt->SyncChain();  // brings the transform up to date
    Mat4 model = image.transform().localToWorldMatrix();
    UiRect full = rt->rect();
    bool filled = image.type() == ImageType::Filled;
    if (filled && image.fillAmount() <= 0.f) return;
    bool radial = filled && image.fillMethod() != FillMethod::Horizontal && image.fillMethod() != FillMethod::Vertical;
    // Horizontal and vertical fills cut the rectangle itself, while radial fills keep it whole and
    // are cut by the arc mask.
    UiRect part = filled && !radial ? image.VisibleRect() : full;
    Vec4 mask = radial ? RadialMask(image) : Vec4(0.5f, 0.5f, 0.f, 360.f);
    // A full clockwise fill arrives as -360; this turns it, and sweeps short of a full turn only
    // by rounding, into the same 360 an unmasked image has.
    if (std::abs(mask.w) >= 359.999f) mask.w = 360.f;
    Sprite* sprite = image.sprite();
    Texture* texture = sprite ? sprite->texture.get() : nullptr;
    if (texture && texture->width() > 0 && texture->height() > 0) {
        // The sprite's rect is x, y, width and height in texels. A rect of (64, 0, 32, 32) in a
        // 128x128 texture gives uv (0.5, 0) to (0.75, 0.25).
        Vec2 uv0(sprite->rect.x / texture->width(), sprite->rect.y / texture->height());
        Vec2 uv1 = uv0 + Vec2(sprite->rect.z / texture->width(), sprite->rect.w / texture->height());
        UiRect drawn = full;
        if (image.preserveAspect() && sprite->height() > 0.f && full.height() > 0.f) {
            // Letterbox the picture inside the rectangle.
            float aspect = sprite->width() / sprite->height();
            Vec2 s = full.size;
            // Only the side that is too long shrinks. A picture of aspect 2 in a 300x100 rectangle
            // becomes 200x100, with 50 left free on either side.
            if (s.x / s.y > aspect) s.x = s.y * aspect;
            else s.y = s.x / aspect;
            drawn = {full.center() - s * 0.5f, s};
            // Keeps a linear fill's cut while limiting it to the letterboxed picture. The fill is
            // still measured on the whole rectangle, so its first stretch can fall in the empty
            // margin.
            part = Intersect(part, drawn);
        }
        ctx.batch.SetTexture(ctx.Texture(texture));
        EmitPart(ctx, model, part, drawn, uv0, uv1, color.ToVec4(), mask, offset);
    } else {
        // Reached without a sprite, without a texture, or with a texture of no size.
        ctx.batch.SetTexture(ctx.Texture(ctx.sprites.roundedRect()));
        EmitRounded(ctx, model, part, full, color.ToVec4(), mask, offset);
    }
}

void UiPass::DrawText(RenderContext& ctx, Text& text, const Color& tint, Vec2 offset, bool shadow) {
    RectTransform* rt = text.rectTransform();
    FontAtlas& font = ctx.FontFor(text.font());
    if (!rt || text.text().empty() || !font.loaded()) return;
    rt->SyncChain();
    // The text itself is the cache's owner and colour is not in the key, so its shadows and the
    // text share one layout.
    const std::vector<GlyphQuad>& glyphs = _texts.Glyphs(text, font, rt->rect());
    if (shadow) {
        // A shadow is one colour whatever the rich text says.
        std::vector<GlyphQuad>& flat = _shadowGlyphs;
        // A copy, because the cached glyphs are used again for the text itself and in later
        // frames.
        flat.assign(glyphs.begin(), glyphs.end());
        for (GlyphQuad& g : flat) g.baseColor = false, g.color = Color::White();
        EmitGlyphs(ctx, flat, text.transform().localToWorldMatrix(), tint, offset, &font);
        return;
    }
    EmitGlyphs(ctx, glyphs, text.transform().localToWorldMatrix(), tint, offset, &font, &text.color());
}

void UiPass::DrawGraphic(RenderContext& ctx, Graphic& g, Vec2 offset, const std::optional<Color>& shadow) {
    Color color = shadow ? *shadow : g.color();
    if (!shadow) {
        auto it = _tints.find(&g);
        // Tints multiply, alpha included, so a half-transparent tint on a half-transparent image
        // leaves an alpha of 0.25. Shadows take their colour as given, without the tint.
        if (it != _tints.end()) color = color * it->second;
    }
    if (auto* image = dynamic_cast<Image*>(&g)) {
        if (color.a > 0.f) DrawImage(ctx, *image, color, offset);
    } else if (auto* text = dynamic_cast<Text*>(&g)) {
        // Text colour is in its runs; the tint carries the button state or the shadow.
        Color tint = shadow ? *shadow : Color::White();
        if (!shadow) {
            auto it = _tints.find(&g);
            if (it != _tints.end()) tint = it->second;
        }
        DrawText(ctx, *text, tint, offset, shadow.has_value());
    }
}

void UiPass::Visit(RenderContext& ctx, Transform& t, const std::optional<UiRect>& clip) {
    SceneObject* o = t.sceneObject();
    // Returning here leaves out the children as well, so a hidden or dying object takes its whole
    // subtree with it.
    if (!o->activeInHierarchy() || o->destroyRequested()) return;
    // Set again for each object because an earlier sibling's subtree may have left a narrower clip
    // active.
    SetClip(ctx, clip);
    // The components are walked in place: copying a list of them out for
    // every object drawn costs an allocation each, every frame.
    const auto& components = o->components();
    for (const auto& gc : components) {
        auto* g = dynamic_cast<Graphic*>(gc.get());
        if (!g || !g->isActiveAndEnabled()) continue;
        // Shadows go in before their graphic and therefore lie beneath it. Every enabled Shadow is
        // applied to every enabled Graphic on the object.
        for (const auto& sc : components) {
            auto* s = dynamic_cast<Shadow*>(sc.get());
            if (!s || !s->isActiveAndEnabled()) continue;
            Color c = s->effectColor();
            // Lets a shadow fade with its graphic: effect alpha 0.5 on a graphic at 0.5 gives
            // 0.25.
            if (s->useGraphicAlpha()) c.a *= g->color().a;
            DrawGraphic(ctx, *g, s->effectDistance(), c);
        }
        DrawGraphic(ctx, *g, Vec2(0.f), std::nullopt);
    }
    // The narrower clip is for the children only; the scroll view's own graphics are drawn under
    // the clip it was given.
    std::optional<UiRect> inner = clip;
    if (auto* scroll = o->GetComponent<ScrollView>())
        if (RectTransform* view = scroll->viewport()) {
            UiRect r = view->ScreenRect();
            // Nested scroll views intersect, so an inner one cannot show anything outside the
            // outer one.
            inner = clip ? Intersect(*clip, r) : r;
        }
    for (Transform* child : t.children()) Visit(ctx, *child, inner);
}

void UiPass::DrawIndicators(RenderContext& ctx) {
    float scale = CanvasScaleFactor(static_cast<float>(ctx.width), static_cast<float>(ctx.height));
    float half = 44.f * scale;
    bool any = false;
    Engine* engine = Engine::CurrentOrNull();
    auto* rig = engine ? engine->FindModule<CameraRigModule>() : nullptr;
    if (!rig) return;
    for (TargetIndicator* ind : rig->indicators()) {
        for (const IndicatorTarget& target : ind->targets) {
            if (!target.shown || target.onScreen) continue;
            // Set once, at the first arrow, since nothing else changes the texture in these loops;
            // with no arrows the batch is left alone.
            if (!any) ctx.batch.SetTexture(ctx.Texture(ctx.sprites.arrow()));
            any = true;
            float a = target.arrowAngle * 3.14159265f / 180.f;
            // dx is half the arrow along its pointing direction and dy is dx turned a quarter
            // counterclockwise. At 90 degrees dx points up and dy left, so the picture's right
            // side faces upward.
            Vec2 dx = Vec2(std::cos(a), std::sin(a)) * half, dy = Vec2(-std::sin(a), std::cos(a)) * half;
            Vec2 c = target.arrowPosition;
            // A soft dark copy under the arrow keeps it readable on any background.
            for (int pass = 0; pass < 2; ++pass) {
                // The shift is added after the rotation, so the dark copy falls down and to the
                // right whichever way the arrow points.
                Vec2 o = pass == 0 ? Vec2(3.f, -3.f) * scale : Vec2(0.f);
                Color col = pass == 0 ? Color{0.2f, 0.15f, 0.3f, 0.35f} : Color{1.f, 0.78f, 0.25f, 1.f};
                Vec2 p0 = c + o - dx - dy, p1 = c + o - dx + dy, p2 = c + o + dx + dy, p3 = c + o + dx - dy;
                Vec3 p[4] = {{p0, 0.f}, {p1, 0.f}, {p2, 0.f}, {p3, 0.f}};
                ctx.batch.Add(p, {0.f, 0.f}, {1.f, 1.f}, col);
            }
        }
    }
}

void UiPass::BuildArrows(RenderContext& ctx) {
    ctx.batch.StartKeeping(_arrows);
    DrawIndicators(ctx);
    ctx.batch.StopKeeping();
}

void UiPass::Build(RenderContext& ctx, const std::vector<Canvas*>& canvases) {
    ctx.batch.StartKeeping(_kept);
    _clips.clear();
    _activeClip.reset();
    _tints.clear();
    for (const auto& [g, tint] : _tintList) _tints[g] = tint;
    for (Canvas* c : canvases) Visit(ctx, c->transform(), std::nullopt);
    SetClip(ctx, std::nullopt);
    ctx.batch.StopKeeping();
    _texts.EndFrame();
    KeepRuns(ctx);
}

void UiPass::KeepRuns(const RenderContext& ctx) {
    _runClips.assign(_kept.draws(), std::nullopt);
    _runRows.assign(_kept.draws(), {0, 0});
    _quadRows.clear();
    size_t next = 0;
    std::optional<UiRect> clip;
    for (size_t i = 0; i < _kept.draws(); ++i) {
        for (; next < _clips.size() && _clips[next].at == i; ++next) clip = _clips[next].clip;
        _runClips[i] = clip;
        int low = 0, high = ctx.height;
        if (clip) {
            const PixelBox b = PixelBox::Of(*clip);
            low = std::max(low, b.y0), high = std::min(high, b.y1);
        }
        int first = high, last = low;
        const QuadVertex* q = _kept.quads(i);
        for (size_t n = 0; n < _kept.quadCount(i); ++n, q += 4) {
            float y0 = q[0].position.y, y1 = y0;
            for (int c = 1; c < 4; ++c) y0 = std::min(y0, q[c].position.y), y1 = std::max(y1, q[c].position.y);
            const int a = std::max(low, static_cast<int>(std::floor(y0)));
            const int b = std::min(high, static_cast<int>(std::ceil(y1)));
            if (a >= b) continue;
            _quadRows.emplace_back(a, b);
            first = std::min(first, a), last = std::max(last, b);
        }
        _runRows[i] = {first, last};
    }
}

void UiPass::DrawArrows(RenderContext& ctx) {
    for (size_t i = 0; i < _arrows.draws(); ++i) ctx.batch.DrawKept(_arrows, i, i ? i - 1 : QuadBatch::kNoRun);
    if (_arrows.draws()) ctx.batch.EndKept();
}

void UiPass::DrawKept(RenderContext& ctx) {
    size_t next = 0;
    for (size_t i = 0; i < _kept.draws(); ++i) {
        for (; next < _clips.size() && _clips[next].at == i; ++next) ApplyClip(ctx, _clips[next].clip);
        ctx.batch.DrawKept(_kept, i, i ? i - 1 : QuadBatch::kNoRun);
    }
    if (_kept.draws()) ctx.batch.EndKept();
    glDisable(GL_SCISSOR_TEST);
}

UiPass::LayerState UiPass::DrawLayer(RenderContext& ctx) {
    std::vector<UiLayer::Strip> strips = UiLayer::StripsOf(_quadRows, ctx.height);
    const int rows = strips.empty() ? 0 : strips.back().at + strips.back().rows();
    // A UI over most of the frame (a full-screen panel) would keep a layer
    // nearly the frame's size, in memory and in every frame's fill: it is
    // drawn straight instead.
    if (rows == 0 || rows > ctx.height * kLayerRowsShare) {
        _layer.Free();
        return rows == 0 ? LayerState::Drawn : LayerState::Refused;
    }
    if (!_layer.Open(ctx.width, ctx.height, std::move(strips))) return LayerState::Refused;
    glEnable(GL_SCISSOR_TEST);
    size_t previous = QuadBatch::kNoRun;
    for (size_t s = 0; s < _layer.strips().size(); ++s) {
        const UiLayer::Strip& strip = _layer.strips()[s];
        const int shift = _layer.Aim(s);
        for (size_t i = 0; i < _kept.draws(); ++i) {
            // Only the strip's rows are drawn: the viewport puts the rest of
            // the frame over the other strips' rows.
            int x0 = 0, x1 = ctx.width;
            int y0 = std::max(strip.y0, _runRows[i].first), y1 = std::min(strip.y1, _runRows[i].second);
            if (const auto& clip = _runClips[i]) {
                const PixelBox b = PixelBox::Of(*clip);
                x0 = std::max(x0, b.x0), x1 = std::min(x1, b.x1);
            }
            if (y0 >= y1 || x0 >= x1) continue;
            glScissor(x0, y0 + shift, x1 - x0, y1 - y0);
            ctx.batch.DrawKept(_kept, i, previous);
            previous = i;
        }
    }
    if (previous != QuadBatch::kNoRun) ctx.batch.EndKept();
    _layer.Close();
    return LayerState::Drawn;
}

void UiPass::Draw(RenderContext& ctx) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ctx.batch.Begin(glm::ortho(0.f, static_cast<float>(ctx.width), 0.f, static_cast<float>(ctx.height), -1000.f, 1000.f));

    // What the frame reads: the button tints, the edge arrows, the canvases.
    _tintList.clear();
    std::vector<Canvas*>& canvases = _canvases;
    canvases.clear();
    if (UiEventSystem* ui = UiEventSystem::Find()) {
        for (Button* b : ui->buttons())
            if (!b->sceneObject()->destroyRequested())
                if (Graphic* g = b->targetGraphic()) _tintList.emplace_back(g, b->tint());
        ui->RootCanvasesInDrawOrder(canvases);
    }
    Engine* engine = Engine::CurrentOrNull();
    auto* rig = engine ? engine->FindModule<CameraRigModule>() : nullptr;
    static const std::vector<TargetIndicator*> kNone;
    const std::vector<TargetIndicator*>& indicators = rig ? rig->indicators() : kNone;
    const UiFrameKey::Screen screen{ctx.width, ctx.height};
    // The edge arrows move whenever the player walks: they are kept apart
    // from the canvases, so a walk does not draw the whole UI again.
    static const std::vector<Canvas*> kNoCanvases;
    static const std::vector<std::pair<const Graphic*, Color>> kNoTints;
    if (_arrowKey.Changed(screen, kNoCanvases, kNoTints, indicators)) BuildArrows(ctx);
    const bool changed = _key.Changed(screen, canvases, _tintList, kNone);
    if (changed) {
        Build(ctx, canvases);

        // Building brings rectangles and transforms into agreement, which
        // stamps them: the key keeps what the next quiet frame will read.
        _key.Changed(screen, canvases, _tintList, kNone);
        _layerState = LayerState::Stale;
    }
    // Under the canvases, as before them.
    DrawArrows(ctx);

    // A frame drawn in bands (a tall screenshot) draws the kept quads into
    // each band: a layer of the whole frame would cost the memory that
    // drawing in bands is there to spare. Its first band is known by the
    // band drawn before it; a whole frame follows a whole frame.
    const bool whole = ctx.bandY == 0 && _lastBandY == 0;
    _lastBandY = ctx.bandY;
    if (ctx.bandY != 0) {
        _layer.Free();
        if (_layerState == LayerState::Drawn) _layerState = LayerState::Stale;
    }
    // A UI that changed on the whole frame before as well is moving: a layer
    // drawn now would be thrown away on the next frame, at the cost of a
    // second picture to rasterize and a frame that waits for it. It is drawn
    // once the UI holds still.
    const bool moving = changed && _changedBefore;
    _changedBefore = changed && whole;
    if (whole && !moving && _layerState == LayerState::Stale) _layerState = DrawLayer(ctx);
    if (whole && _layerState == LayerState::Drawn) {
        _layer.Composite();
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        return;
    }
    DrawKept(ctx);
}
