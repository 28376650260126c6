/*
 * Works out a sprite's world size from its pixel rectangle.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/object/component_registry.h"

REGISTER_COMPONENT(SpriteRenderer);

SpriteRenderer::~SpriteRenderer() = default;

Vec2 SpriteRenderer::size() const {
    if (!sprite || sprite->pixelsPerUnit <= 0.f) return Vec2(0.f);
    // A 200 x 50 pixel sprite at 100 pixels per unit measures 2 x 0.5 units.
    return {sprite->width() / sprite->pixelsPerUnit, sprite->height() / sprite->pixelsPerUnit};
}
