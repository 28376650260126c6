/*
 * Paints one picture into a texture by testing each pixel against rounded boxes and laying colours
 * over one another, then wraps it in a sprite kept in the asset library. The first call does the
 * painting; later calls find the sprite by its name and return it. Within a pixel the layers must
 * go on in this order, shadow, card, stripes, tape, since a later one covers those before it.
 */
#include "game/art/emblem_sprite.h"

#include "game/art/pixel_paint.h"
#include "platform/object/asset.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace Art {

using namespace PixelPaint;

Sprite* EmblemSprite() {
    auto& assets = AssetLibrary::Current();
    if (auto* sprite = assets.Find<Sprite>("Art/Emblem")) return sprite;
    const int n = kEmblemPixels;
    auto* texture = assets.Create<Texture>("Art/Emblem.png", n, n, Rgba8{0, 0, 0, 0});
    const Rgba shadow{0.1f, 0.08f, 0.15f, 0.3f}, card{0.99f, 0.97f, 0.93f, 1.f};
    const Rgba stripes[] = {{0.96f, 0.52f, 0.5f, 1.f}, {0.99f, 0.82f, 0.35f, 1.f}, {0.45f, 0.7f, 0.95f, 1.f}};
    const Rgba tape{0.93f, 0.86f, 0.66f, 0.9f};
    const float unit = n / 256.f;  // shapes drawn on a 256-pixel square
    for (int py = 0; py < n; ++py)
        for (int px = 0; px < n; ++px) {
            // Centred, in the 256 square's units (rows count from the bottom,
            // so y is up); the card hangs 6 degrees askew.
            float x = (px + 0.5f) / unit - 128.f, y = (py + 0.5f) / unit - 128.f;
            Rgba c{0.f, 0.f, 0.f, 0.f};
            float sx = x - 6.f, sy = y + 8.f;  // the shadow falls down and right
            Turn(sx, sy, 6.f);
            // Dividing the distance by 3 makes it change more slowly, so the shadow's edge fades
            // over three times the width of the card's.
            c = Over(c, shadow, Cover(RoundedBox(sx, sy, 104.f, 104.f, 22.f) / 3.f));
            float cx = x, cy = y;
            Turn(cx, cy, 6.f);
            c = Over(c, card, Cover(RoundedBox(cx, cy, 104.f, 104.f, 22.f)));
            // The stripes' middles lie at 52, 0 and -52 along the card's own y, so they tilt with
            // it.
            for (int i = 0; i < 3; ++i)
                c = Over(c, stripes[i], Cover(RoundedBox(cx, cy - (52.f - 52.f * i), 80.f, 16.f, 16.f)));
            float tx = cx, ty = cy;
            Turn(tx, ty, -28.f);
            c = Over(c, tape, Cover(RoundedBox(tx, ty, 28.f, 112.f, 10.f)));
            texture->SetPixel(px, py, ToPixel(c));
        }
    auto* sprite = assets.Create<Sprite>("Art/Emblem", texture, Vec4(0.f, 0.f, n, n));
    return sprite;
}

}  // namespace Art
