#pragma once
#include <cstdint>

// The game's one source of chance. Seeded from the system at start; tests
// and the headless host seed it so a run repeats exactly. Main thread only.
class Random {
public:
    static void Seed(std::uint32_t seed);

    // An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [min, max], both ends included; the ends may come in either order.
    static float Range(float min, float max);
    // A float in [0, 1], both ends included.
    static float Value();
};
