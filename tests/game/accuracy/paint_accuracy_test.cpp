/*
 * Scores a painted wall against a reference picture and checks both the count of matching pixels
 * and the percentage made from it. MakeLevel comes first, then the pixels are written, then
 * Calculate compares them, and AccuracyPercentage is read last. The scored crop is columns 0 to
 * 169 and rows 342 to 511 of the 512 x 512 wall, so reference pixel (x, y) is set against wall
 * pixel (x, 342 + y). Some tests also read the fields Calculate leaves behind, which depend on the
 * pixel it visits last.
 */
#include "game/accuracy/paint_accuracy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "game/accuracy/accuracy_test_scene.h"
#include "platform/log/log.h"

namespace {

using PaintAccuracyTest = AccuracyTest;

// Mid-range, so the tests can step a channel up or down by as much as 66 and stay within a byte:
// 62 to 194, with no wrap in the casts to uint8_t.
constexpr Rgba8 kGrey{128, 128, 128, 255};

float Score() {
    PaintAccuracy accuracy;
    accuracy.Calculate();
    return accuracy.AccuracyPercentage();
}

// The distance is the straight-line distance between the colours times 100, and exactly 25 still
// matches. Channels add up as squares: offsets of 0.2 and 0.15 give the root of 0.04 + 0.0225,
// which is 0.25, so 25.
TEST_F(PaintAccuracyTest, ColourDistanceMatchesUpToAQuarterInclusive) {
    struct Case {
        Vec3 a, b;
        float distance;
        bool right;
    };
    const Case cases[] = {
        {{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, 0.f, true},
        {{0.5f, 0.2f, 0.1f}, {0.75f, 0.2f, 0.1f}, 25.f, true},
        {{0.5f, 0.2f, 0.1f}, {0.5f, 0.2f, 0.76f}, 66.f, false},
        {{0.5f, 0.2f, 0.1f}, {0.5f, 0.46f, 0.1f}, 26.f, false},
        {{0.f, 0.f, 0.f}, {0.2f, 0.f, 0.15f}, 25.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.b.x << " " << c.b.y << " " << c.b.z);
        float d = PaintAccuracy::ColorDistance(c.a, c.b);
        EXPECT_NEAR(d, c.distance, 1e-4f);
        EXPECT_EQ(PaintAccuracy::Matches(d), c.right);
    }
}

TEST_F(PaintAccuracyTest, OneChannelOffByTheNearestStepsAroundAQuarter) {
    // Textures hold 8-bit channels: 63/255 (0.247) is the last step within a
    // quarter, 64/255 (0.251) the first beyond it.
    struct Case {
        int redOffset;
        uint8_t paintedAlpha;
        float expected;
    };
    // The last case paints the right colour with alpha 0 and must still match, since alpha takes
    // no part in the distance. An expected 100 stands for every pixel matching; the percentage
    // itself may then read 98, 99 or 100, so it gets a lower bound and the pixel count is checked
    // exactly.
    const Case cases[] = {{63, 255, 100.f}, {64, 255, 0.f}, {66, 255, 0.f}, {-63, 255, 100.f}, {0, 0, 100.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "red offset " << c.redOffset << ", alpha " << int(c.paintedAlpha));
        MakeLevel(170, 170, kGrey);
        painted().Fill(Rgba8{static_cast<uint8_t>(128 + c.redOffset), 128, 128, c.paintedAlpha});
        PaintAccuracy accuracy;
        accuracy.Calculate();
        EXPECT_EQ(accuracy._rightPixelCount, c.expected == 100.f ? 170 * 170 : 0);
        if (c.expected == 100.f) EXPECT_GE(accuracy.AccuracyPercentage(), 98.f);
        else EXPECT_EQ(accuracy.AccuracyPercentage(), 0.f);
    }
}

TEST_F(PaintAccuracyTest, OnlyTheTopLeftBlockIsCompared) {
    struct Case {
        const char* where;
        int y0;
        bool matches;
    };
    // The block ends at the wall's last row, 342 + 170 = 512. Started at 341, the black stops at
    // row 510 and leaves row 511 white, so one row of 170 pixels is enough to fail the full count.
    for (const Case& c : {Case{"top-left block", 342, true}, Case{"bottom-left block", 0, false},
                          Case{"one row too low", 341, false}}) {
        SCOPED_TRACE(c.where);
        MakeLevel(170, 170, Rgba8{0, 0, 0, 255});
        painted().Fill(Rgba8{255, 255, 255, 255});
        for (int y = c.y0; y < std::min(c.y0 + 170, 512); ++y)
            for (int x = 0; x < 170; ++x) painted().SetPixel(x, y, Rgba8{0, 0, 0, 255});
        PaintAccuracy accuracy;
        accuracy.Calculate();
        if (c.matches) EXPECT_EQ(accuracy._rightPixelCount, 170 * 170);
        else EXPECT_LT(accuracy._rightPixelCount, 170 * 170);
        EXPECT_EQ(accuracy._referance->width(), 170);
        // The paint's copy is the scored block, not the whole texture.
        EXPECT_EQ(accuracy._painted->width(), 170);
        EXPECT_EQ(accuracy._painted->height(), 170);
    }
}

TEST_F(PaintAccuracyTest, NearPerfectResultsReadAsARandomTopScore) {
    // A 10 x 100 reference: each wrong pixel costs a tenth of a percent.
    struct Case {
        int wrongPixels;
        float raw;
    };
    // The share is taken of the reference's 1000 pixels, not of the 170 x 170 crop. With 51 wrong,
    // 949 of 1000 is 94.9 and is returned as it is; with 50 wrong the share is 95, where the
    // random top score begins.
    for (const Case& c : {Case{51, 94.9f}, Case{50, 95.f}, Case{0, 100.f}, Case{1000, 0.f}}) {
        SCOPED_TRACE(c.wrongPixels);
        MakeLevel(10, 100, kGrey);
        painted().Fill(kGrey);
        // Fills the wrong pixels row by row, ten to a row, so 1000 of them end at (9, 99) and
        // cover the whole reference. Black is about 87 away from the grey, far beyond the limit of
        // 25.
        for (int i = 0; i < c.wrongPixels; ++i) SetCropPixel(i % 10, i / 10, Rgba8{0, 0, 0, 255});
        PaintAccuracy accuracy;
        accuracy.Calculate();
        EXPECT_EQ(accuracy._rightPixelCount, 1000 - c.wrongPixels);
        float score = accuracy.AccuracyPercentage();
        if (c.raw < 95.f) EXPECT_FLOAT_EQ(score, c.raw);
        else EXPECT_TRUE(score == 98.f || score == 99.f || score == 100.f) << score;
    }
}

TEST_F(PaintAccuracyTest, TopScoresAreEach98To100) {
    std::set<float> seen;
    // 19 of 20 is exactly 95, the lowest share that draws a top score. The set drops repeats, so
    // it fails both when one of the three scores never turns up and when some other value does.
    for (int i = 0; i < 60; ++i) seen.insert(PaintAccuracy::PercentageOf(19, 20));
    EXPECT_EQ(seen, (std::set<float>{98.f, 99.f, 100.f}));
    EXPECT_FLOAT_EQ(PaintAccuracy::PercentageOf(18, 20), 90.f);
}

TEST_F(PaintAccuracyTest, LastPixelReadIsKeptWithoutAlpha) {
    MakeLevel(4, 4, Rgba8{255, 0, 0, 10});
    painted().Fill(Rgba8{0, 0, 255, 255});
    PaintAccuracy accuracy;
    accuracy.Calculate();
    // The vector kept is the painted blue, not the reference's red, because the painted pixel is
    // read second in each pair. Red and blue differ by 1 in two channels, hence the root of 2
    // times 100, and the reference's alpha of 10 changes nothing.
    EXPECT_EQ(accuracy._colorVector, Vec3(0, 0, 1));
    EXPECT_NEAR(accuracy._distance, std::sqrt(2.f) * 100.f, 1e-3f);
    EXPECT_EQ(accuracy.ConvertColorToVector(Color(0.1f, 0.2f, 0.3f, 0.4f)), Vec3(0.1f, 0.2f, 0.3f));
}

// Noisy pictures of the crop's size, smaller and larger, scored as the
// plain walk over every reference pixel scores them, column by column.
// Off in all three channels at once, each pair just within or just beyond
// a quarter (squared steps 4064 and 4065, distances 24.9992 and 25.0023)
// counts as its float distance says.
TEST_F(PaintAccuracyTest, PairsOffInEveryChannelMatchUpToAQuarter) {
    struct Case {
        int r, g, b;  // the painted pixel's offsets from the grey, in steps
        bool right;
    };
    // A quarter of 255 steps is 63.75, whose square is 4064.06, so whole steps match up to a
    // squared sum of 4064. Three offsets of 36 give 3888 and match; three of 37 give 4107 and do
    // not.
    const Case cases[] = {{60, 20, 8, true},   {-60, 20, -8, true}, {8, -60, 20, true},
                          {62, 14, 5, false},  {-5, 62, -14, false}, {36, 36, 36, true},
                          {37, 37, 37, false}, {63, 0, 0, true},     {0, 0, 64, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << ", " << c.g << ", " << c.b);
        const Rgba8 paint{static_cast<uint8_t>(128 + c.r), static_cast<uint8_t>(128 + c.g),
                          static_cast<uint8_t>(128 + c.b), 255};
        const Color a = ToColor(kGrey), p = ToColor(paint);
        // Settles the pair through the float distance first, so that a wrong count below points at
        // Calculate and not at the table.
        EXPECT_EQ(PaintAccuracy::Matches(PaintAccuracy::ColorDistance(Vec3(a.r, a.g, a.b), Vec3(p.r, p.g, p.b))), c.right)
            << "the case is on the side it says";
        MakeLevel(170, 170, kGrey);
        painted().Fill(paint);
        PaintAccuracy accuracy;
        accuracy.Calculate();
        EXPECT_EQ(accuracy._rightPixelCount, c.right ? 170 * 170 : 0);
    }
}

TEST_F(PaintAccuracyTest, NoisyPicturesScoreAsThePixelByPixelWalk) {
    struct Size {
        int width, height;
    };
    for (Size size : {Size{170, 170}, Size{97, 33}, Size{200, 181}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        Texture* picture = MakeLevel(size.width, size.height, kGrey);
        // Channels near the grey, so about half the pairs are within reach.
        auto noise = [] { return static_cast<uint8_t>(Random::Range(100, 157)); };
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) picture->SetPixel(x, y, Rgba8{noise(), noise(), noise(), 255});
        for (int y = 0; y < 170; ++y)
            for (int x = 0; x < 170; ++x) SetCropPixel(x, y, Rgba8{noise(), noise(), noise(), 255});

        // The walk must go column by column, since the distance and colour compared at the end are
        // those of the last step. Outside the crop the reference pixel is still read but not
        // compared: at 200 x 181 the last colour is the reference's (199, 180), while the distance
        // stays that of the pair at (169, 169).
        int right = 0;
        float distance = 0.f;
        Color last;
        for (int x = 0; x < size.width; ++x) {
            for (int y = 0; y < size.height; ++y) {
                last = picture->GetPixelColor(x, y);
                if (x >= 170 || y >= 170) continue;
                Color a = last;
                last = painted().GetPixelColor(x, 342 + y);
                distance = PaintAccuracy::ColorDistance(Vec3(a.r, a.g, a.b), Vec3(last.r, last.g, last.b));
                if (PaintAccuracy::Matches(distance)) ++right;
            }
        }
        // With no match or nothing but matches, the count could agree by accident, so the noise
        // must give some of each.
        ASSERT_GT(right, 0);
        ASSERT_LT(right, std::min(size.width, 170) * std::min(size.height, 170));

        PaintAccuracy accuracy;
        accuracy.Calculate();
        EXPECT_EQ(accuracy._rightPixelCount, right);
        EXPECT_EQ(accuracy._distance, distance);
        EXPECT_EQ(accuracy._colorVector, Vec3(last.r, last.g, last.b));
    }
}

TEST_F(PaintAccuracyTest, MissingLevelPartsScoreZeroWithAnError) {
    LogCapture log;
    // No level exists until MakeLevel is called, so this first run finds none. The second keeps
    // the level but takes its sprite away, which must end in the same zero with a different error.
    EXPECT_EQ(Score(), 0.f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no LevelSettings"));

    MakeLevel(170, 170, kGrey);
    level->_levelSprite.Reset();
    EXPECT_EQ(Score(), 0.f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "lacks its reference picture"));
}

TEST_F(PaintAccuracyTest, SmallPaintedTextureIsReportedAndCountsAsUnpainted) {
    MakeLevel(170, 170, Rgba8{0, 0, 0, 255});
    paint->SetSize(256, 256);
    painted().Fill(Rgba8{0, 0, 0, 255});
    LogCapture log;
    PaintAccuracy accuracy;
    accuracy.Calculate();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "smaller than the scored block"));
    // Nothing of the crop lies on a 256-pixel-high picture: it stays clear
    // black, which still matches a black reference pixel for pixel.
    EXPECT_EQ(accuracy._rightPixelCount, 170 * 170);
}

}  // namespace
