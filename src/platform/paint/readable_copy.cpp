/*
 * Makes detached textures from a source's pixels, whole or one block, and gives each the source's
 * asset name.
 */
#include "platform/paint/readable_copy.h"

#include <algorithm>

std::unique_ptr<Texture> MakeReadableCopy(const Texture& source) {
    // Copied straight from the source's pixels, not over a filled picture.
    auto copy = std::make_unique<Texture>(source.width(), source.height(), source.pixels());
    copy->SetAssetName(source.assetName());
    return copy;
}

std::unique_ptr<Texture> MakeReadableCopy(const Texture& source, const PixelRect& block) {
    // A negative side counts as zero, and the clear fill remains wherever CopyPixels has no source
    // pixel.
    auto copy = std::make_unique<Texture>(std::max(block.width, 0), std::max(block.height, 0), Rgba8{0, 0, 0, 0});
    copy->SetAssetName(source.assetName());
    CopyPixels(source, block, *copy, 0, 0);
    return copy;
}
