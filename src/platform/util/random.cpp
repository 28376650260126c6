#include "platform/util/random.h"

#include <random>

namespace {

std::mt19937& Source() {
    static std::mt19937 source{std::random_device{}()};
    return source;
}

}  // namespace

void Random::Seed(std::uint32_t seed) { Source().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Spread over the 64-bit span so ranges wider than INT_MAX do not overflow.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    std::uniform_int_distribution<std::uint64_t> pick(0, span - 1);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(pick(Source())));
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
