#pragma once
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

// Draws a sprite in the world on the object's XY plane, facing -Z, sized
// by the sprite's pixels per unit, tinted by `color`. Higher sortingOrder
// draws later (on top).
class SpriteRenderer : public Renderer {
public:
    // Defined in the source, so any use of the type links its registration too.
    ~SpriteRenderer() override;
    Ref<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    FIELDS(sharedMaterials, sortingOrder, sprite, color, flipX, flipY)

    // Size in world units before the transform's scale; zero without a sprite.
    Vec2 size() const;
};
