// Any bytes as a level's reference picture (content/levels/*.png): decoded
// as the level builder reads it. A picture comes back whole (its size within
// the limits, every pixel there) or not at all, with a reason.
#include <cstdint>
#include <string>

#include "platform/render/texture_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto picture = DecodePng(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!picture) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    const int w = picture->width(), h = picture->height();
    if (w <= 0 || h <= 0 || w > kMaxTextureSide || h > kMaxTextureSide) __builtin_trap();
    if (picture->pixels().size() != static_cast<size_t>(w) * static_cast<size_t>(h)) __builtin_trap();
    // The corners read, as the scoring reads them.
    volatile uint8_t touch = picture->GetPixel(0, 0).r ^ picture->GetPixel(w - 1, h - 1).a;
    (void)touch;
    return 0;
}
