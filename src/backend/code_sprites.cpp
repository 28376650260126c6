/*
 * Draws the renderer's built-in pictures pixel by pixel when CodeSprites is constructed. Each
 * shape function works out how much of a pixel its shape covers and stores that as alpha on white.
 * The textures belong to the CodeSprites object, so the pointers its getters return last only as
 * long as it does.
 */
#include "backend/code_sprites.h"

#include <algorithm>
#include <cmath>

namespace {

// White with the coverage in alpha, so a tint gives the colour.
Rgba8 Coverage(float a) {
    return {255, 255, 255, static_cast<uint8_t>(std::lround(std::clamp(a, 0.f, 1.f) * 255.f))};
}

std::unique_ptr<Texture> RoundedRect(int size, float radius) {
    auto t = std::make_unique<Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Signed distance to a rounded square, sampled at the pixel centre.
            float px = std::abs(x + 0.5f - size * 0.5f) - (size * 0.5f - radius);
            float py = std::abs(y + 0.5f - size * 0.5f) - (size * 0.5f - radius);
            float outside = std::hypot(std::max(px, 0.f), std::max(py, 0.f)) + std::min(std::max(px, py), 0.f) - radius;
            // Half coverage falls exactly on the outline. With size 64 and radius 28, the middle
            // pixel of the left edge has distance 27.5 - 28 = -0.5, giving full alpha; the corner
            // pixel is about 10.9 outside, giving none.
            t->SetPixel(x, y, Coverage(0.5f - outside));
        }
    return t;
}

// Works in coordinates from -1 to 1 across the texture. A soft disc ignores `inner`; a hard one is
// cut at both the rim and `inner`, which makes the ring.
std::unique_ptr<Texture> Disc(int size, bool soft, float inner) {
    auto t = std::make_unique<Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (x + 0.5f) / size * 2.f - 1.f, dy = (y + 0.5f) / size * 2.f - 1.f;
            float r = std::sqrt(dx * dx + dy * dy);
            float a;
            if (soft) {
                float k = std::clamp(1.f - r, 0.f, 1.f);
                a = k * k * (3.f - 2.f * k);  // smooth fall-off to the rim
            } else {
                // One and a half pixels in these units, the width over which both edges of the
                // ring fade.
                float edge = 1.5f / size * 2.f;
                a = std::clamp((1.f - r) / edge, 0.f, 1.f) * std::clamp((r - inner) / edge, 0.f, 1.f);
            }
            t->SetPixel(x, y, Coverage(a));
        }
    return t;
}

// A chevron pointing right (+x), centred.
std::unique_ptr<Texture> Arrow(int size) {
    auto t = std::make_unique<Texture>(size, size, Rgba8{255, 255, 255, 0});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = (x + 0.5f) / size, v = (y + 0.5f) / size - 0.5f;
            // A filled triangle from (0.1, +-0.4) to the tip at (0.9, 0).
            float halfWidth = 0.4f * (0.9f - u) / 0.8f;
            // Positive inside the triangle, as a share of the size; scaling it to pixels below
            // makes the edge about one pixel wide.
            float inside = std::min(halfWidth - std::abs(v), u - 0.1f);
            t->SetPixel(x, y, Coverage(inside * size + 0.5f));
        }
    return t;
}

}  // namespace

CodeSprites::CodeSprites()
    : _white(std::make_unique<Texture>(4, 4)),
      _rounded(RoundedRect(kRoundedSize, static_cast<float>(kRoundedRadius))),
      _disc(Disc(64, true, 0.f)),
      _ring(Disc(256, false, 0.8f)),
      _arrow(Arrow(64)) {}
