#include "platform/paint/readable_copy.h"

std::unique_ptr<Texture> MakeReadableCopy(const Texture& source) {
    auto copy = std::make_unique<Texture>(source.width(), source.height());
    copy->pixels() = source.pixels();
    copy->SetAssetName(source.assetName());
    copy->MarkDirty();
    return copy;
}
