#include "platform/paint/readable_copy.h"

#include <algorithm>
#include <cstring>

std::unique_ptr<Texture> MakeReadableCopy(const Texture& source) {
    // Copied straight from the source's pixels, not over a filled picture.
    auto copy = std::make_unique<Texture>(source.width(), source.height(), source.pixels());
    copy->SetAssetName(source.assetName());
    return copy;
}

std::unique_ptr<Texture> MakeReadableCopy(const Texture& source, const PixelRect& block) {
    auto copy = std::make_unique<Texture>(std::max(block.width, 0), std::max(block.height, 0), Rgba8{0, 0, 0, 0});
    copy->SetAssetName(source.assetName());
    const int x0 = std::max(block.x, 0), x1 = std::min(block.x + copy->width(), source.width());
    const int y0 = std::max(block.y, 0), y1 = std::min(block.y + copy->height(), source.height());
    if (x1 <= x0 || y1 <= y0) return copy;
    const size_t rowBytes = static_cast<size_t>(x1 - x0) * sizeof(Rgba8);
    for (int y = y0; y < y1; ++y)
        std::memcpy(&copy->pixels()[static_cast<size_t>(y - block.y) * copy->width() + (x0 - block.x)],
                    &source.pixels()[static_cast<size_t>(y) * source.width() + x0], rowBytes);
    return copy;
}
