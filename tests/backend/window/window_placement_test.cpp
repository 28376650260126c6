#include <gtest/gtest.h>

#include <fstream>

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
