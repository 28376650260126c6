#pragma once
#include <vector>

#include "backend/font_atlas.h"
#include "backend/render_context.h"

class Camera;
class ParticleSystemRenderer;
class SpriteRenderer;
class WorldText;

// Quads of the see-through world things, added to the context's batch
// (whose matrix is the camera's view-projection).

// The sprite on the object's XY plane, sized by pixels per unit and pivot,
// tinted; a material with "_Arc1" shows only that many degrees of it,
// clockwise from the top (a zone ring; 360 shows it whole). A ring with no
// sprite uses the code-made ring.
void EmitSprite(RenderContext& ctx, SpriteRenderer& sprite);
// The text on the object's XY plane, one line height of lineHeight().
void EmitWorldText(RenderContext& ctx, WorldText& text);
// Each live particle as a camera-facing quad.
void EmitParticles(RenderContext& ctx, ParticleSystemRenderer& renderer, Camera& camera);

// Glyph quads in a local space placed by `model` (UI text and 3D text share it).
// `font` is the atlas they were laid out with (the context's default font when null).
// With `baseColor`, the glyphs in the text's own colour take it instead of
// the colour they were laid out with (kept layouts follow a fading label).
void EmitGlyphs(RenderContext& ctx, const std::vector<GlyphQuad>& glyphs, const Mat4& model, const Color& tint,
                Vec2 offset = Vec2(0.f), FontAtlas* font = nullptr, const Color* baseColor = nullptr);
