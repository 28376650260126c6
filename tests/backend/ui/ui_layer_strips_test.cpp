/*
 * Feeds the row spans of UI quads to UiLayer::StripsOf for a frame 960 rows high and compares the
 * strips that come back, in order, with those each case expects. Spans may come unsorted,
 * overlapping, upside down or past the frame's edges.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "backend/ui_layer.h"

namespace {

using Spans = std::vector<std::pair<int, int>>;
using Strip = UiLayer::Strip;

// The rows a layer keeps: every row with UI in exactly one strip, the
// strips stacked in the texture one after another.
TEST(UiLayerStrips, KeepEveryRowWithUiOnceStackedInTheTexture) {
    struct Case {
        const char* name;
        Spans spans;
        std::vector<Strip> strips;
    };
    const int h = 960;
    // A strip is its first row, the row after its last, and its start in the texture, which is the
    // sum of the heights before it: rows 83 to 109 take 26, so the bar at 815 starts at 26. The
    // six-span case closes the gaps of 90 and kJoinGap + 10, which leaves four strips.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"one label", {{100, 130}}, {{100, 130, 0}}},
        {"a top bar and a bottom menu", {{815, 940}, {83, 109}}, {{83, 109, 0}, {815, 940, 26}}},
        {"overlapping quads", {{10, 50}, {40, 90}, {60, 70}}, {{10, 90, 0}}},
        {"a gap too small to keep apart", {{0, 100}, {100 + UiLayer::kJoinGap - 1, 200}}, {{0, 200, 0}}},
        {"a gap just wide enough", {{0, 100}, {100 + UiLayer::kJoinGap, 200}},
         {{0, 100, 0}, {100 + UiLayer::kJoinGap, 200, 100}}},
        {"rows off the frame", {{-40, 20}, {900, 1200}, {2000, 2100}, {-9, -1}}, {{0, 20, 0}, {900, 960, 20}}},
        {"empty and upside-down spans", {{50, 50}, {80, 70}}, {}},
        {"more strips than kept: the nearest join",
         {{0, 10}, {100, 110}, {300, 310}, {500, 510}, {520 + UiLayer::kJoinGap, 600}, {900, 910}},
         {{0, 110, 0}, {300, 310, 110}, {500, 600, 120}, {900, 910, 220}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UiLayer::StripsOf(c.spans, h), c.strips);
    }
}

}  // namespace
