/*
 * Pins down the draws of Random, whose generator is state shared between calls, so each test seeds
 * it before drawing. The tests check that a seed repeats its sequence, that ranges keep to their
 * ends, and that integer draws match values written down beforehand.
 */
#include "platform/util/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

namespace {

TEST(Random, SameSeedRepeatsTheSameDraws) {
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) values.push_back(static_cast<float>(Random::Range(0, 1000)) + Random::Value());
        return values;
    };
    Random::Seed(7);
    auto first = draw();
    Random::Seed(7);
    EXPECT_EQ(draw(), first);
    Random::Seed(8);
    EXPECT_NE(draw(), first);
}

TEST(Random, RangesStayInsideTheirEnds) {
    Random::Seed(1);
    std::set<int> seen;
    // Two thousand draws over five values leave practically no chance that one is missing from the
    // set.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        float f = Random::Range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
        float reversed = Random::Range(2.f, -2.f);
        ASSERT_GE(reversed, -2.f);
        ASSERT_LE(reversed, 2.f);
        float u = Random::Value();
        ASSERT_GE(u, 0.f);
        ASSERT_LE(u, 1.f);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));  // the upper end is never drawn
    EXPECT_EQ(Random::Range(4, 4), 4);
    // Reversed int ends give back the first argument, unlike the float overload, which draws
    // between them.
    EXPECT_EQ(Random::Range(5, 1), 5);
    EXPECT_EQ(Random::Range(3.f, 3.f), 3.f);
    // This span is 4294967295 wide, which does not fit in a signed 32-bit int.
    int wide = Random::Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

// The same seed must pick the same ints on every standard library, so the
// browser page plays the desktop's game. Draws written down from the desktop.
TEST(Random, IntDrawsAreTheSameOnEveryStandardLibrary) {
    struct Case {
        std::uint32_t seed;
        int min, max;
        std::vector<int> draws;
    };
    const Case cases[] = {
        {7, 0, 10, {0, 2, 7, 3, 4, 9, 7, 4}},
        {123, -5, 5, {1, 2, -3, -1, -3, 1, 0, 2}},
        {99, 0, 1000000007, {672278558, 722539676, 488078402, 831948086, 825495176, 734062611, 31446386, 701009055}},
        {1, INT_MIN, INT_MAX,
         {-356387804, 2135392490, 946286475, 1857819719, -2146992386, -1597193336, -848975158, 2143362692}},
    };
    for (const Case& c : cases) {
        Random::Seed(c.seed);
        std::vector<int> draws;
        // Draws are compared by position, so one extra or missing generator step inside Range
        // would shift those that follow.
        for (std::size_t i = 0; i < c.draws.size(); ++i) draws.push_back(Random::Range(c.min, c.max));
        EXPECT_EQ(draws, c.draws) << "seed " << c.seed << ", range [" << c.min << ", " << c.max << ")";
    }
}

}  // namespace
