#include "game/art/emblem_sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/object/asset.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace Art {

namespace {

struct Rgba {
    float r, g, b, a;
};

// Signed distance to a rounded box centred at the origin (negative inside).
float RoundedBox(float x, float y, float halfW, float halfH, float radius) {
    const float qx = std::abs(x) - (halfW - radius), qy = std::abs(y) - (halfH - radius);
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
}

// Coverage of a shape from its distance, over about one pixel: soft edges.
float Cover(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }

Rgba Over(const Rgba& under, const Rgba& top, float coverage) {
    const float a = top.a * coverage;
    const float outA = a + under.a * (1.f - a);
    if (outA <= 0.f) return {0.f, 0.f, 0.f, 0.f};
    auto mix = [&](float t, float u) { return (t * a + u * under.a * (1.f - a)) / outA; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), outA};
}

// (x, y) turned by `degrees` about the centre.
void Turn(float& x, float& y, float degrees) {
    const float a = degrees * 3.14159265f / 180.f, c = std::cos(a), s = std::sin(a);
    const float tx = x * c - y * s, ty = x * s + y * c;
    x = tx;
    y = ty;
}

Rgba8 ToPixel(const Rgba& c) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return Rgba8{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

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
            c = Over(c, shadow, Cover(RoundedBox(sx, sy, 104.f, 104.f, 22.f) / 3.f));
            float cx = x, cy = y;
            Turn(cx, cy, 6.f);
            c = Over(c, card, Cover(RoundedBox(cx, cy, 104.f, 104.f, 22.f)));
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
