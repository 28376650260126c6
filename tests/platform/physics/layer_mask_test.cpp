/*
 * Checks the lookup between layer names and numbers, the bit masks built from it, and the errors
 * logged for bad names or registrations.
 */
#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/physics/layer_mask.h"

TEST(LayerMask, NamesAndMasks) {
    LogCapture capture;
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    int wall = LayerMask::NameToLayer("Wall");
    int line = LayerMask::NameToLayer("Line");
    ASSERT_GE(wall, 0);
    ASSERT_GE(line, 0);
    EXPECT_EQ(LayerMask::LayerToName(wall), "Wall");
    EXPECT_EQ(LayerMask::GetMask("Wall", "Line"), (1u << wall) | (1u << line));
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    // An unknown name adds no bit and logs an error, but the other names in the call still count.
    EXPECT_EQ(LayerMask::GetMask("Wall", "Nope"), 1u << wall);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no layer is named \"Nope\""));
    LayerMask mask = LayerMask::GetMask("Line");
    EXPECT_TRUE(mask.Contains(line));
    EXPECT_FALSE(mask.Contains(wall));
    // Layer 40 has no bit in a 32-bit mask, and shifting 1u that far is undefined in C++, so the
    // answer must come without such a shift.
    EXPECT_FALSE(mask.Contains(40));
}

TEST(LayerMask, RegisterLayerChecksItsInput) {
    LogCapture capture;
    EXPECT_TRUE(LayerMask::RegisterLayer(30, "Button3D"));
    EXPECT_EQ(LayerMask::NameToLayer("Button3D"), 30);
    EXPECT_FALSE(LayerMask::RegisterLayer(31, "Button3D"));  // taken
    EXPECT_FALSE(LayerMask::RegisterLayer(32, "Far"));
    EXPECT_FALSE(LayerMask::RegisterLayer(29, ""));
    // The refused registration must leave slot 31 unnamed.
    EXPECT_EQ(LayerMask::LayerToName(31), "");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "already names layer 30"));
}
