#include "platform/util/random.h"

#include <random>

namespace {

std::mt19937& Source() {
    static std::mt19937 source{std::random_device{}()};
    return source;
}

// An unbiased draw in [0, span) by multiply and shift, redrawing only the few
// products that would favour low numbers. Written out rather than taken from
// <random>: the standard libraries' int distributions each map draws their own
// way, and a play must pick the same numbers on the desktop and in the browser.
// This is the mapping the desktop's library uses, so desktop plays are unchanged.
std::uint32_t Below(std::uint32_t span) {
    std::uint64_t product = std::uint64_t{Source()()} * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = std::uint64_t{Source()()} * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

}  // namespace

void Random::Seed(std::uint32_t seed) { Source().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Every int span fits 32 bits unsigned, even INT_MIN to INT_MAX.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Below(span));
}

float Random::Range(float min, float max) {
    float value = min + (max - min) * Value();
    // Rounding may step just past an end; keep the promise of [min, max].
    float low = min < max ? min : max, high = min < max ? max : min;
    return value < low ? low : value > high ? high : value;
}

float Random::Value() {
    // A 32-bit draw over its largest value: 0 and 1 are both reachable.
    return static_cast<float>(static_cast<double>(Source()()) / 4294967295.0);
}
