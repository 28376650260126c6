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
    // A picture made from its pixels (width x height of them, bottom row
    // first); a count that does not match gives a transparent picture of
    // that size and a logged error.
    Texture(int width, int height, std::vector<Rgba8> pixels);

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

    // The pixels changed since the last upload: all of them, or only those
    // in [x0, x1) x [y0, y1), so an upload can send just that rectangle.
    struct Rect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    bool dirty() const { return _dirty; }
    void MarkDirty() { MarkDirty(0, 0, _width, _height); }
    void MarkDirty(int x0, int y0, int x1, int y1);
    // Since the last ClearDirty; the whole picture after a resize or fill.
    const Rect& dirtyRect() const { return _dirtyRect; }
    void ClearDirty() {
        _dirty = false;
        _dirtyRect = {};
        _cleanVersion = _version;
    }
    uint64_t version() const { return _version; }
    // The version at the last ClearDirty: an uploader that holds exactly that
    // version needs only the dirty rectangle.
    uint64_t cleanVersion() const { return _cleanVersion; }

private:
    int _width = 0, _height = 0;
    std::vector<Rgba8> _pixels;
    bool _dirty = true;
    Rect _dirtyRect;
    uint64_t _version = 1;
    uint64_t _cleanVersion = 0;
};
