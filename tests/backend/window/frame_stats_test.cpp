#include <gtest/gtest.h>

#include "backend/frame_stats.h"

// The corner shows the last second's rate and median and the last frame's
// triangles; the summary covers the whole run.
TEST(FrameStats, TheCornerTellsTheLastSecondAndTheSummaryTheWholeRun) {
    FrameStats stats;
    // Two seconds of slow frames, then one second of a hundred quick ones.
    for (int i = 0; i < 60; ++i) stats.Add(30.0, 1000.0 / 30.0, 50000);
    for (int i = 0; i < 100; ++i) stats.Add(5.0 + (i % 3), 10.0, 30000 + i);
    EXPECT_EQ(stats.CornerText(), "100 fps\n6.0 ms\n30099 tris");
    EXPECT_EQ(stats.Summary(),
              "tapepaint --stats: 160 frames in 3.0 s, 53.3 fps; busy ms median 7.00, p99 30.00, max 30.00; "
              "triangles median 30080");
}

TEST(FrameStats, QuantilesOfFewOrNoValues) {
    struct Case {
        std::vector<double> values;
        double q, expected;
    };
    for (const Case& c : {Case{{}, 0.5, 0.0}, Case{{7.0}, 0.99, 7.0}, Case{{3.0, 1.0, 2.0}, 0.5, 2.0},
                          Case{{4.0, 1.0, 3.0, 2.0}, 1.0, 4.0}, Case{{4.0, 1.0, 3.0, 2.0}, 0.0, 1.0}}) {
        SCOPED_TRACE(c.q);
        EXPECT_DOUBLE_EQ(Quantile(c.values, c.q), c.expected);
    }
}
