#pragma once
#include "platform/loop/engine_module.h"
#include "platform/object/object.h"
#include "platform/render/texture.h"

// A pixel rectangle, rows counted from the bottom.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// A texture that can be the active render target: copies land in it and
// pixel reads come from it. Kept on the CPU like every texture here.
class RenderTexture : public Texture {
public:
    RenderTexture() = default;
    RenderTexture(int width, int height) : Texture(width, height, Rgba8{0, 0, 0, 0}) {}

    // The current engine's active target (none when no engine runs or the
    // target was deleted).
    static RenderTexture* active();
    static void SetActive(RenderTexture* target);
};

// Holds the active render target per engine, so one test's target never
// leaks into the next.
class RenderTargets : public EngineModule {
public:
    Ref<RenderTexture> active;
    void Shutdown() override { active.Reset(); }
};

namespace Graphics {
// Copies src into dst, scaled to dst's size (nearest texel) when they differ.
void Blit(const Texture& src, RenderTexture& dst);
}  // namespace Graphics

// Reads rect of the active render target into `into` at (destX, destY), as a
// GPU read-back does: rows from the bottom, parts outside either picture are
// left out. Returns the number of pixels copied (0 with no active target).
int ReadPixels(Texture& into, const PixelRect& rect, int destX, int destY);
// The same copy from any texture, not only the active target.
int CopyPixels(const Texture& source, const PixelRect& rect, Texture& into, int destX, int destY);
