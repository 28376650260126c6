#include "game/art/hud_art.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/art/pixel_paint.h"
#include "platform/object/asset.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace Art {

using namespace PixelPaint;

namespace {

// Draws a square or upright picture from a paint function of the pixel's
// centre in the picture's units (0..1 across its height, y up).
Sprite* Drawn(const char* name, int width, int height, const std::function<Rgba(float, float, float)>& paint) {
    auto& assets = AssetLibrary::Current();
    if (auto* sprite = assets.Find<Sprite>(name)) return sprite;
    auto* texture = assets.Create<Texture>(std::string(name) + ".png", width, height, Rgba8{0, 0, 0, 0});
    const float unit = static_cast<float>(height);
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px)
            texture->SetPixel(px, py, ToPixel(paint((px + 0.5f) / unit, (py + 0.5f) / unit, 1.f / unit)));
    return assets.Create<Sprite>(name, texture, Vec4(0.f, 0.f, static_cast<float>(width), static_cast<float>(height)));
}

float Capsule(float x, float y, float ax, float ay, float bx, float by, float r) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float h = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(px - dx * h, py - dy * h) - r;
}

}  // namespace

Sprite* CoinIconSprite() {
    const Rgba rim{0.86f, 0.58f, 0.1f, 1.f}, face{1.f, 0.8f, 0.24f, 1.f}, ring{0.93f, 0.66f, 0.14f, 1.f};
    const Rgba shine{1.f, 0.97f, 0.8f, 0.85f}, mark{0.95f, 0.7f, 0.16f, 1.f};
    return Drawn("Art/Coin Icon", kCoinIconPixels, kCoinIconPixels, [&](float u, float v, float px) {
        const float x = u - 0.5f, y = v - 0.5f;
        auto cover = [px](float d) { return Cover(d / px); };
        Rgba c{0.f, 0.f, 0.f, 0.f};
        c = Over(c, {0.35f, 0.22f, 0.05f, 0.35f}, cover(Circle(x - 0.015f, y + 0.025f, 0.47f)));  // its shadow
        c = Over(c, rim, cover(Circle(x, y, 0.46f)));
        c = Over(c, face, cover(Circle(x, y, 0.39f)));
        // The inner ring, a thin band just inside the rim.
        c = Over(c, ring, cover(std::abs(Circle(x, y, 0.3f)) - 0.022f));
        // A minted mark: a rounded diamond in the middle.
        float mx = x, my = y;
        Turn(mx, my, 45.f);
        c = Over(c, mark, cover(RoundedBox(mx, my, 0.11f, 0.11f, 0.03f)));
        // Light on its upper left.
        c = Over(c, shine, cover(std::max(Circle(x + 0.12f, y - 0.14f, 0.2f), -Circle(x + 0.07f, y - 0.09f, 0.2f))));
        return c;
    });
}

Sprite* PointingHandSprite() {
    const Rgba skin{1.f, 1.f, 1.f, 1.f}, ink{0.22f, 0.2f, 0.3f, 1.f};
    return Drawn("Art/Pointing Hand", 96, 128, [&](float x, float y, float px) {
        float d = Capsule(x, y, 0.24f, 0.52f, 0.24f, 0.86f, 0.085f);                 // index finger
        d = std::min(d, RoundedBox(x - 0.42f, y - 0.32f, 0.26f, 0.22f, 0.12f));      // palm
        d = std::min(d, Capsule(x, y, 0.18f, 0.36f, 0.07f, 0.52f, 0.07f));           // thumb
        d = std::min(d, Capsule(x, y, 0.40f, 0.48f, 0.40f, 0.60f, 0.075f));          // the bent fingers
        d = std::min(d, Capsule(x, y, 0.53f, 0.46f, 0.53f, 0.56f, 0.07f));
        d = std::min(d, Capsule(x, y, 0.64f, 0.42f, 0.64f, 0.50f, 0.06f));
        // White inside an ink rim, clear outside: it reads on light and dark alike.
        Rgba c = Over({0.f, 0.f, 0.f, 0.f}, ink, Cover(d / px));
        return Over(c, skin, Cover((d + 0.03f) / px));
    });
}

}  // namespace Art
