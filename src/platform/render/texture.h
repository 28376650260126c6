#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/object/asset.h"

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba8&) const = default;
};

Rgba8 ToRgba8(const Color& c);
Color ToColor(const Rgba8& c);

// An RGBA8 picture on the CPU side. Rows count from the bottom: pixel (0, 0)
// is the bottom-left corner, as readable copies and pixel reads count them.
// Changes mark it dirty; the renderer uploads dirty textures.
class Texture : public Asset {
public:
    Texture() = default;
    Texture(int width, int height, Rgba8 fill = {255, 255, 255, 255});

    int width() const { return _width; }
    int height() const { return _height; }
    void Resize(int width, int height, Rgba8 fill = {255, 255, 255, 255});

    Rgba8 GetPixel(int x, int y) const { return _pixels[static_cast<size_t>(y) * _width + x]; }
    void SetPixel(int x, int y, Rgba8 c) {
        _pixels[static_cast<size_t>(y) * _width + x] = c;
        MarkDirty();
    }
    Color GetPixelColor(int x, int y) const { return ToColor(GetPixel(x, y)); }
    // Bilinear read at texture coordinates (0..1, v from the bottom).
    Color Sample(Vec2 uv) const;
    void Fill(Rgba8 c);

    std::vector<Rgba8>& pixels() { return _pixels; }
    const std::vector<Rgba8>& pixels() const { return _pixels; }

    bool dirty() const { return _dirty; }
    void MarkDirty() { _dirty = true; ++_version; }
    void ClearDirty() { _dirty = false; }
    uint64_t version() const { return _version; }

private:
    int _width = 0, _height = 0;
    std::vector<Rgba8> _pixels;
    bool _dirty = true;
    uint64_t _version = 1;
};
