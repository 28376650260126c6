#pragma once
#include "platform/math/math.h"
#include "platform/object/asset.h"
#include "platform/render/texture.h"

// A rectangle of a texture drawn as a picture (UI images, sprite renderers,
// level pictures). The rectangle is in pixels, rows from the bottom.
class Sprite : public Asset {
public:
    Sprite() = default;
    Sprite(Texture* texture, Vec4 rect) : texture(texture), rect(rect) {}

    Ref<Texture> texture;
    Vec4 rect{0, 0, 0, 0};  // x, y, width, height
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.f;

    float width() const { return rect.z; }
    float height() const { return rect.w; }
};
