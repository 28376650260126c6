/*
 * Stores pixels in one row-by-row array, converts colours, and records which part has changed.
 * Changes made by Resize, Fill and the constructors that take a size end in MarkDirty, which
 * raises the version and grows a single dirty rectangle until ClearDirty resets it. Sample reads
 * through the float colour conversion and blends four neighbouring texels.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/log.h"

Rgba8 ToRgba8(const Color& c) {
    // Clamping first keeps the cast within a byte, and rounding picks the nearest step: 0.5
    // becomes 127.5, then 128.
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

Color ToColor(const Rgba8& c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }

Texture::Texture(int width, int height, Rgba8 fill) { Resize(width, height, fill); }

Texture::Texture(int width, int height, std::vector<Rgba8> pixels) {
    _width = std::max(width, 0);
    _height = std::max(height, 0);
    if (pixels.size() != static_cast<size_t>(_width) * _height) {
        Log::Error("Texture: " + std::to_string(pixels.size()) + " pixels given for a " + std::to_string(_width) +
                   " x " + std::to_string(_height) + " picture; it is made transparent");
        pixels.assign(static_cast<size_t>(_width) * _height, Rgba8{0, 0, 0, 0});
    }
    _pixels = std::move(pixels);
    MarkDirty();
}

void Texture::Resize(int width, int height, Rgba8 fill) {
    _width = std::max(width, 0);
    _height = std::max(height, 0);
    // The old picture is discarded, not scaled or cropped. The size must be set before MarkDirty,
    // which clips to it.
    _pixels.assign(static_cast<size_t>(_width) * _height, fill);
    MarkDirty();
}

void Texture::MarkDirty(int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, _width);
    y1 = std::min(y1, _height);
    // The version rises even when the clipped rectangle is empty.
    ++_version;
    _dirty = true;
    if (x1 <= x0 || y1 <= y0) return;
    // An empty rectangle is replaced, not merged, because its zero corner would stretch the result
    // to (0, 0).
    if (_dirtyRect.empty()) {
        _dirtyRect = {x0, y0, x1, y1};
        return;
    }
    // One box around both: (2, 2, 4, 4) and (10, 1, 12, 3) become (2, 1, 12, 4), including
    // untouched pixels between them.
    _dirtyRect = {std::min(_dirtyRect.x0, x0), std::min(_dirtyRect.y0, y0), std::max(_dirtyRect.x1, x1),
                  std::max(_dirtyRect.y1, y1)};
}

void Texture::Fill(Rgba8 c) {
    std::fill(_pixels.begin(), _pixels.end(), c);
    MarkDirty();
}

Color Texture::Sample(Vec2 uv) const {
    // With no texel to read, the result is magenta.
    if (_width == 0 || _height == 0) return Color::Magenta();
    // Texel centres lie at half steps, hence the shift: in a 4-wide picture, u = 0.5 gives x =
    // 1.5, an even mix of texels 1 and 2.
    float x = std::clamp(uv.x, 0.f, 1.f) * _width - 0.5f;
    float y = std::clamp(uv.y, 0.f, 1.f) * _height - 0.5f;
    int x0 = std::clamp(static_cast<int>(std::floor(x)), 0, _width - 1);
    int y0 = std::clamp(static_cast<int>(std::floor(y)), 0, _height - 1);
    int x1 = std::min(x0 + 1, _width - 1), y1 = std::min(y0 + 1, _height - 1);
    // At u = 0, x is -0.5 and the clamped fraction is 0, so the edge texel comes back unblended.
    float fx = std::clamp(x - x0, 0.f, 1.f), fy = std::clamp(y - y0, 0.f, 1.f);
    Color a = Lerp(GetPixelColor(x0, y0), GetPixelColor(x1, y0), fx);
    Color b = Lerp(GetPixelColor(x0, y1), GetPixelColor(x1, y1), fx);
    return Lerp(a, b, fy);
}
