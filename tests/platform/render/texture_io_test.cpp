#include <gtest/gtest.h>
#include <stb_image.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/log/log.h"
#include "platform/render/texture_io.h"

namespace {
std::filesystem::path TempDir() {
    return std::filesystem::temp_directory_path() / ("tp_paint_test_" + std::to_string(::getpid()));
}
std::string TempPath(const std::string& name) {
    std::filesystem::create_directories(TempDir());
    return (TempDir() / name).string();
}
// Pictures written by a test go with it.
class TextureIo : public testing::Test {
protected:
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(TempDir(), ignored);
    }
};
}  // namespace

TEST_F(TextureIo, PngRoundTripKeepsPixelsAndRowOrder) {
    Texture t(5, 3, Rgba8{0, 0, 0, 255});
    t.SetPixel(0, 0, Rgba8{255, 0, 0, 255});    // bottom-left
    t.SetPixel(4, 2, Rgba8{0, 0, 255, 128});    // top-right, half see-through
    const std::string path = TempPath("round.png");
    ASSERT_TRUE(SavePng(t, path));

    auto back = LoadPng(path);
    ASSERT_EQ(back->width(), 5);
    ASSERT_EQ(back->height(), 3);
    EXPECT_EQ(back->pixels(), t.pixels());

    // In the file, row 0 is the top: the top-right pixel comes first in its row.
    int w, h, n;
    unsigned char* raw = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw[4 * 4 + 2], 255);              // file (4, 0) is blue
    EXPECT_EQ(raw[(2 * 5 + 0) * 4 + 0], 255);    // file (0, 2) is red
    stbi_image_free(raw);
}

TEST_F(TextureIo, MissingOrBrokenPictureIsAnErrorAndMagenta) {
    const std::string broken = TempPath("broken.png");
    { FILE* f = std::fopen(broken.c_str(), "wb"); std::fputs("not a png", f); std::fclose(f); }
    for (const std::string& path : {TempPath("does_not_exist.png"), broken}) {
        SCOPED_TRACE(path);
        LogCapture log;
        auto t = LoadPng(path);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, path));
        ASSERT_GT(t->width(), 0);
        for (auto& px : t->pixels()) ASSERT_EQ(px, (Rgba8{255, 0, 255, 255}));
    }
}

TEST_F(TextureIo, SaveToAnUnwritablePlaceIsAnError) {
    LogCapture log;
    Texture t(2, 2);
    EXPECT_FALSE(SavePng(t, "/nonexistent-dir/x.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent-dir/x.png"));
    const Texture empty;
    EXPECT_FALSE(SavePng(empty, TempPath("empty.png")));
}
