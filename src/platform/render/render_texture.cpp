/*
 * Tracks the active render target and copies pixels between textures in memory. The target is held
 * by the current engine's RenderTargets module, so each engine has its own. ReadPixels takes that
 * target as its source and leaves clipping and copying to CopyPixels, while Blit scales a whole
 * texture. Both copying routines mark the destination dirty only after writing to it.
 */
#include "platform/render/render_texture.h"

#include <algorithm>
#include <cstring>

#include "platform/log/log.h"
#include "platform/loop/engine.h"

RenderTexture* RenderTexture::active() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    auto* targets = engine->FindModule<RenderTargets>();
    return targets ? targets->active.get() : nullptr;
}

void RenderTexture::SetActive(RenderTexture* target) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        // Clearing the target without an engine is harmless and stays silent; only setting one is
        // an error.
        if (target) Log::Error("RenderTexture::SetActive without a running engine");
        return;
    }
    engine->Module<RenderTargets>().active.Reset(target);
}

void Graphics::Blit(const Texture& src, RenderTexture& dst) {
    const int sw = src.width(), sh = src.height(), dw = dst.width(), dh = dst.height();
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    auto& out = dst.pixels();
    const auto& in = src.pixels();
    if (sw == dw && sh == dh) {
        std::memcpy(out.data(), in.data(), in.size() * sizeof(Rgba8));
    } else {
        for (int y = 0; y < dh; ++y) {
            // Samples the nearest source row at the pixel's centre: from 4 rows to 2, rows 0 and 1
            // read rows 1 and 3. The min guards against rounding past the last row.
            const int sy = std::min(sh - 1, static_cast<int>((y + 0.5f) * sh / dh));
            for (int x = 0; x < dw; ++x) {
                const int sx = std::min(sw - 1, static_cast<int>((x + 0.5f) * sw / dw));
                out[static_cast<size_t>(y) * dw + x] = in[static_cast<size_t>(sy) * sw + sx];
            }
        }
    }
    dst.MarkDirty();
}

int CopyPixels(const Texture& source, const PixelRect& rect, Texture& into, int destX, int destY) {
    // Clip the rectangle against the source and the destination at once.
    int x0 = std::max({rect.x, 0, rect.x - destX});
    // The last term is the source row that lands on destination row 0. With rect.y = 0 and destY =
    // -2 copying starts at source row 2, which goes to row 0.
    int y0 = std::max({rect.y, 0, rect.y - destY});
    int x1 = std::min({rect.x + rect.width, source.width(), rect.x + into.width() - destX});
    int y1 = std::min({rect.y + rect.height, source.height(), rect.y + into.height() - destY});
    // No overlap: nothing is written and the destination is not marked dirty.
    if (x1 <= x0 || y1 <= y0) return 0;
    const auto& in = source.pixels();
    auto& out = into.pixels();
    const size_t rowBytes = static_cast<size_t>(x1 - x0) * sizeof(Rgba8);
    for (int y = y0; y < y1; ++y) {
        const int ty = y - rect.y + destY, tx = x0 - rect.x + destX;
        std::memcpy(&out[static_cast<size_t>(ty) * into.width() + tx], &in[static_cast<size_t>(y) * source.width() + x0],
                    rowBytes);
    }
    into.MarkDirty();
    return (x1 - x0) * (y1 - y0);
}

int ReadPixels(Texture& into, const PixelRect& rect, int destX, int destY) {
    RenderTexture* source = RenderTexture::active();
    if (!source) {
        Log::Error("ReadPixels: no active render target");
        return 0;
    }
    return CopyPixels(*source, rect, into, destX, destY);
}
