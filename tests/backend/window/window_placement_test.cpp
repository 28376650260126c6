#include <gtest/gtest.h>

#include <fstream>

#include "backend/pillarbox.h"
#include "backend/window_placement.h"
#include "support/temp_folder.h"

// The window opens where the last run left it: the placement survives a
// save and a load, and a broken file says which file and opens the default.
TEST(WindowPlacement, KeepsPositionSizeAndFullScreenAcrossRuns) {
    TempFolder folder;
    const auto file = folder.path() / WindowPlacement::kFileName;
    std::string error;
    EXPECT_FALSE(WindowPlacement::Load(file, error)) << "a first run has none";
    EXPECT_TRUE(error.empty()) << error;

    // The pair covers a negative y and both full-screen values, and the second Save must replace
    // the file left by the first.
    for (const WindowPlacement& p : {WindowPlacement{40, -20, 720, 1280, false}, WindowPlacement{0, 0, 540, 960, true}}) {
        ASSERT_TRUE(p.Save(file, error)) << error;
        auto back = WindowPlacement::Load(file, error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->x, p.x);
        EXPECT_EQ(back->y, p.y);
        EXPECT_EQ(back->width, p.width);
        EXPECT_EQ(back->height, p.height);
        EXPECT_EQ(back->fullscreen, p.fullscreen);
    }
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".new")) << "no half-written file stays";
}

TEST(WindowPlacement, ABrokenFileNamesItselfAndIsNotUsed) {
    TempFolder folder;
    const auto file = folder.path() / WindowPlacement::kFileName;
    // Refused in turn: no content, no numbers, a field short, a flag of 2, a 5 x 5 size, a
    // trailing word, a width of 99999999.
    for (const char* text : {"", "garbage", "10 10 540", "10 10 540 960 2", "10 10 5 5 0", "10 10 540 960 0 extra",
                             "10 10 99999999 960 0"}) {
        SCOPED_TRACE(text);
        std::ofstream(file, std::ios::trunc) << text;
        std::string error;
        EXPECT_FALSE(WindowPlacement::Load(file, error));
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    }
}

TEST(WindowPlacement, IsWrittenPrivateEvenOverAnOlderOpenFile) {
    TempFolder folder;
    const auto file = folder.path() / WindowPlacement::kFileName;
    std::ofstream(file) << "10 10 540 960 0\n";
    std::filesystem::permissions(file, std::filesystem::perms(0644));
    std::string error;
    ASSERT_TRUE((WindowPlacement{0, 0, 540, 960, false}.Save(file, error))) << error;
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all, std::filesystem::perms(0600));
}

// A screen wider than the widest portrait layout shows the game's 9:16
// frame whole: as tall as the screen, centred; portrait screens are the
// game's edge to edge.
TEST(Pillarbox, LandscapeScreensGetACentredPortraitFrame) {
    struct Case { int width, height; Pillarbox::Frame frame; };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},      {1200, 1920, {0, 0, 1200, 1920}},
        {720, 1600, {0, 0, 720, 1600}},    {1920, 1080, {656, 0, 608, 1080}},
        {1280, 1024, {352, 0, 576, 1024}}, {1201, 1920, {0, 0, 1080, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const Pillarbox::Frame f = Pillarbox::FrameFor(c.width, c.height);
        EXPECT_EQ(f.width, c.frame.width);
        EXPECT_EQ(f.height, c.frame.height);
        EXPECT_EQ(f.y, 0);
        // Centred: the sides differ by at most the odd pixel.
        if (c.frame.width < c.width) EXPECT_LE(std::abs((c.width - f.x - f.width) - f.x), 1);
        else EXPECT_EQ(f.x, 0);
    }
}
