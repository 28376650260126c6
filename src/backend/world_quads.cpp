/*
 * Turns sprites, 3D text and particles into textured quads in world space and adds them to the
 * context's batch. Each emitter returns early when it has nothing to draw, then sets the batch's
 * texture before adding its quads. None of them begins or flushes the batch, so the caller must do
 * both around these calls. World text takes a kept glyph layout from the context and hands it to
 * EmitGlyphs, which places glyphs through a model matrix.
 */
#include "backend/world_quads.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"
#include "platform/ui/rich_text.h"

namespace {

// White leaves the other factor of a colour product unchanged, so a missing material, or one with
// neither colour property, adds no tint.
Color MaterialTint(const Material* m) {
    if (!m || !(m->HasColor("_BaseColor") || m->HasColor("_Color"))) return Color::White();
    return m->color();
}

Vec3 Apply(const Mat4& m, float x, float y) { return Vec3(m * Vec4(x, y, 0.f, 1.f)); }

}  // namespace

void EmitSprite(RenderContext& ctx, SpriteRenderer& s) {
    Material* material = s.sharedMaterial();
    bool arc = material && material->HasFloat("_Arc1");
    Sprite* sprite = s.sprite.get();
    ::Texture* texture = sprite ? sprite->texture.get() : nullptr;
    Vec2 size, pivot{0.5f}, uv0{0.f}, uv1{1.f};
    // A 200 pixel wide sprite at 100 pixels per unit is 2 units wide. Without a usable sprite only
    // an arc material still draws, as a 1 by 1 ring.
    if (sprite && sprite->pixelsPerUnit > 0.f) {
        size = Vec2(sprite->width(), sprite->height()) / sprite->pixelsPerUnit;
        pivot = sprite->pivot;
        if (texture && texture->width() > 0 && texture->height() > 0) {
            // The rect is in pixels: x 64 and width 32 in a 256 pixel texture give u from 0.25 to
            // 0.375.
            uv0 = Vec2(sprite->rect.x / texture->width(), sprite->rect.y / texture->height());
            uv1 = uv0 + Vec2(sprite->rect.z / texture->width(), sprite->rect.w / texture->height());
        }
    } else if (arc) {
        size = Vec2(1.f);
        texture = ctx.sprites.ring();
    } else {
        return;
    }
    if (size.x <= 0.f || size.y <= 0.f) return;
    // Flipping swaps only texture coordinates, so the quad stays in place around its pivot and the
    // arc's own 0 to 1 coordinates are not mirrored.
    if (s.flipX) std::swap(uv0.x, uv1.x);
    if (s.flipY) std::swap(uv0.y, uv1.y);

    Mat4 m = s.transform().localToWorldMatrix();
    // The pivot is a fraction of the size: width 2 with pivot 0.5 runs from -1 to 1.
    float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    float x1 = x0 + size.x, y1 = y0 + size.y;
    Vec4 color = (s.color * MaterialTint(material)).ToVec4();
    Vec4 mask{0.5f, 0.5f, 90.f, 360.f};
    if (arc) mask.w = -std::clamp(material->GetFloat("_Arc1"), 0.f, 360.f);
    // The sweep is negative for clockwise: 90 becomes -90. A full 360 becomes -360 and is turned
    // back into 360, the value that sprites without an arc carry.
    if (mask.w <= -360.f) mask.w = 360.f;
    QuadVertex q[4];
    q[0] = {Apply(m, x0, y0), {uv0.x, uv0.y}, color, {0.f, 0.f}, mask};
    q[1] = {Apply(m, x0, y1), {uv0.x, uv1.y}, color, {0.f, 1.f}, mask};
    q[2] = {Apply(m, x1, y1), {uv1.x, uv1.y}, color, {1.f, 1.f}, mask};
    q[3] = {Apply(m, x1, y0), {uv1.x, uv0.y}, color, {1.f, 0.f}, mask};
    ctx.batch.SetTexture(ctx.Texture(texture));
    ctx.batch.Add(q);
}

void EmitGlyphs(RenderContext& ctx, const std::vector<GlyphQuad>& glyphs, const Mat4& model, const Color& tint,
                Vec2 offset, FontAtlas* font, const Color* baseColor) {
    if (glyphs.empty()) return;
    ctx.batch.SetTexture((font ? *font : ctx.font).texture(), QuadTextureMode::Alpha);
    for (const GlyphQuad& g : glyphs) {
        // Glyphs coloured by markup keep their laid-out colour even when a base colour is given;
        // the tint multiplies both kinds.
        Color c = (baseColor && g.baseColor ? *baseColor : g.color) * tint;
        if (c.a <= 0.f) continue;
        // Italic moves only the top corners, by a fifth of the glyph's height: 10 high leans 2 to
        // the right.
        float shear = g.italic ? (g.max.y - g.min.y) * 0.2f : 0.f;
        int passes = g.bold ? 2 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            // Bold is the glyph drawn twice, a hair apart.
            float dx = offset.x + pass * g.size * 0.045f, dy = offset.y;
            Vec3 p[4] = {Apply(model, g.min.x + dx, g.min.y + dy), Apply(model, g.min.x + dx + shear, g.max.y + dy),
                         Apply(model, g.max.x + dx + shear, g.max.y + dy), Apply(model, g.max.x + dx, g.min.y + dy)};
            ctx.batch.Add(p, g.uvMin, g.uvMax, c);
        }
    }
}

void EmitWorldText(RenderContext& ctx, WorldText& t) {
    if (!ctx.font.loaded()) return;
    // The em size makes one line as tall as lineHeight(): height 3 at spacing 1.5 gives 2. The
    // floor of 0.01 prevents a division by zero.
    float em = t.lineHeight() / std::max(ctx.font.lineSpacing(), 0.01f);
    if (em <= 0.f) return;
    TextAnchor anchor = t.alignment == TextAlignment::Left    ? TextAnchor::MiddleLeft
                        : t.alignment == TextAlignment::Right ? TextAnchor::MiddleRight
                                                              : TextAnchor::MiddleCenter;
    const TextLayoutKey key{t.text, &ctx.font, em, true, anchor, UiRect{}, false};
    const std::vector<GlyphQuad>& glyphs =
        ctx.worldTexts.Glyphs(&t, key, [&t, em] { return ParseRichText(t.text, t.color, em); });
    // The text's colour is not part of the layout key, so it is passed here for the glyphs to
    // follow its current value.
    EmitGlyphs(ctx, glyphs, t.transform().localToWorldMatrix(), Color::White(), Vec2(0.f), nullptr, &t.color);
}

void EmitParticles(RenderContext& ctx, ParticleSystemRenderer& r, Camera& camera) {
    auto* system = r.sceneObject()->GetComponent<ParticleSystem>();
    if (!system || system->particles().empty()) return;
    Material* material = r.sharedMaterial();
    ::Texture* texture = material ? material->mainTexture() : nullptr;
    ctx.batch.SetTexture(ctx.Texture(texture ? texture : ctx.sprites.softDisc()));
    Color tint = MaterialTint(material);
    // All quads share the camera's axes, and particle positions are used as world positions,
    // without the object's transform.
    Vec3 right = camera.transform().right(), up = camera.transform().up();
    for (const Particle& p : system->particles()) {
        Vec3 h = right * (p.size * 0.5f), v = up * (p.size * 0.5f);
        Vec3 q[4] = {p.position - h - v, p.position - h + v, p.position + h + v, p.position + h - v};
        ctx.batch.Add(q, {0.f, 0.f}, {1.f, 1.f}, p.color * tint);
    }
}
