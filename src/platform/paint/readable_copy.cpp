#include "platform/paint/readable_copy.h"

std::unique_ptr<Texture> MakeReadableCopy(const Texture& source) {
    // Copied straight from the source's pixels, not over a filled picture.
    auto copy = std::make_unique<Texture>(source.width(), source.height(), source.pixels());
    copy->SetAssetName(source.assetName());
    return copy;
}
