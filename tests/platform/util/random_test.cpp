/*
 * Checks that seeded draws repeat and that ranges keep to their ends. The generator's state is
 * shared by all callers, so each test seeds it before drawing.
 */
#include "platform/util/random.h"

#include <gtest/gtest.h>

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
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        float f = Random::Range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
        // Float ranges accept their ends in either order; the whole-number range below returns its
        // first argument when the ends are reversed.
        float reversed = Random::Range(2.f, -2.f);
        ASSERT_GE(reversed, -2.f);
        ASSERT_LE(reversed, 2.f);
        float u = Random::Value();
        ASSERT_GE(u, 0.f);
        ASSERT_LE(u, 1.f);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));  // the upper end is never drawn
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(5, 1), 5);
    EXPECT_EQ(Random::Range(3.f, 3.f), 3.f);
    // The span here is 2^32 - 1, too large for an int, so working it out in int would overflow.
    int wide = Random::Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

}  // namespace
