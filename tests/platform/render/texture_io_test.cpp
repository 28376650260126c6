#include <gtest/gtest.h>
#include <stb_image.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/log/log.h"
#include "platform/render/png_writer.h"
#include "platform/render/texture_io.h"

namespace {
// The process id keeps test processes running at the same time out of each other's files.
std::filesystem::path TempDir() {
    return std::filesystem::temp_directory_path() / ("tp_paint_test_" + std::to_string(::getpid()));
}
std::string TempPath(const std::string& name) {
    // Done on every call because TearDown removes the folder after each test; an existing folder
    // is no error.
    std::filesystem::create_directories(TempDir());
    return (TempDir() / name).string();
}
// Pictures written by a test go with it.
class TextureIo : public testing::Test {
protected:
    void TearDown() override {
        // Passing an error code selects the overload that reports failure instead of throwing, so
        // a failed cleanup cannot fail the test.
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
    // The final 4 asks for RGBA output whatever the file holds, so each pixel takes 4 bytes in the
    // indexing below.
    unsigned char* raw = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw[4 * 4 + 2], 255);              // file (4, 0) is blue
    // Two full rows of 5 pixels come first: (2 * 5 + 0) * 4 = byte 40, the red of the bottom-left
    // pixel.
    EXPECT_EQ(raw[(2 * 5 + 0) * 4 + 0], 255);    // file (0, 2) is red
    stbi_image_free(raw);
}

// Pictures are deflated row by row: flat rows, gradients (the sub and up
// filters), noise (none) and a picture big enough for several compressed
// chunks all read back as written.
TEST_F(TextureIo, PngRoundTripOverShapesAndContents) {
    struct Case {
        const char* name;
        int w, h;
        // A plain function pointer is enough because the lambdas below capture nothing. The same
        // function fills the texture and later gives the expected values, so it must depend on x
        // and y alone.
        Rgba8 (*pixel)(int x, int y);
    };
    const Case cases[] = {
        {"one texel", 1, 1, [](int, int) { return Rgba8{10, 20, 30, 40}; }},
        {"flat", 64, 9, [](int, int) { return Rgba8{250, 240, 230, 255}; }},
        {"horizontal gradient", 300, 7, [](int x, int) { return Rgba8{uint8_t(x), uint8_t(2 * x), 7, 255}; }},
        {"vertical gradient", 5, 300, [](int, int y) { return Rgba8{uint8_t(y), 0, uint8_t(255 - y), uint8_t(y / 2)}; }},
        {"noise", 257, 131,
         [](int x, int y) {
             // Unsigned products wrap around, which scatters the bits while giving the same value
             // on every run.
             const uint32_t v = (uint32_t(x) * 2654435761u) ^ (uint32_t(y) * 40503u);
             return Rgba8{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture t(c.w, c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) t.SetPixel(x, y, c.pixel(x, y));
        const std::string path = TempPath("case.png");
        ASSERT_TRUE(SavePng(t, path));
        int w = 0, h = 0, n = 0;
        unsigned char* raw = stbi_load(path.c_str(), &w, &h, &n, 4);
        ASSERT_NE(raw, nullptr) << stbi_failure_reason();
        ASSERT_EQ(w, c.w);
        ASSERT_EQ(h, c.h);
        int wrong = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                // With a height of 9, file row 0 is texture row 8 and file row 8 is texture row 0.
                const Rgba8 want = c.pixel(x, c.h - 1 - y);  // the file's row 0 is the top
                const unsigned char* got = raw + (static_cast<size_t>(y) * c.w + x) * 4;
                // Counts each differing pixel once, so a bad picture gives one failure instead of
                // thousands.
                wrong += got[0] != want.r || got[1] != want.g || got[2] != want.b || got[3] != want.a;
            }
        EXPECT_EQ(wrong, 0);
        stbi_image_free(raw);
    }
}

TEST_F(TextureIo, MissingOrBrokenPictureIsAnErrorAndMagenta) {
    const std::string broken = TempPath("broken.png");
    { FILE* f = std::fopen(broken.c_str(), "wb"); std::fputs("not a png", f); std::fclose(f); }
    // One path has no file and the other has a file that is not a picture; both must end the same
    // way.
    for (const std::string& path : {TempPath("does_not_exist.png"), broken}) {
        SCOPED_TRACE(path);
        LogCapture log;
        auto t = LoadPng(path);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, path));
        // An empty picture would pass the loop below without a single comparison.
        ASSERT_GT(t->width(), 0);
        for (auto& px : t->pixels()) ASSERT_EQ(px, (Rgba8{255, 0, 255, 255}));
    }
}

TEST_F(TextureIo, SaveToAnUnwritablePlaceIsAnError) {
    LogCapture log;
    Texture t(2, 2);
    // The parent folder does not exist, so the file cannot be created.
    EXPECT_FALSE(SavePng(t, "/nonexistent-dir/x.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent-dir/x.png"));
    // A default-constructed texture is refused even though its path could be written.
    const Texture empty;
    EXPECT_FALSE(SavePng(empty, TempPath("empty.png")));
}

// A picture handed over row by row through one reused buffer, as a shot
// drawn in bands is, makes the same file as the whole texture; a row that
// does not come is an error, not a short picture.
TEST_F(TextureIo, PngFromRowsMatchesTheWholeTexture) {
    Texture t(37, 29);
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            t.SetPixel(x, y, Rgba8{static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 9),
                                   static_cast<uint8_t>((x * y) & 255), 255});
    const std::string whole = TempPath("whole.png"), rows = TempPath("rows.png");
    ASSERT_TRUE(SavePng(t, whole));
    std::vector<Rgba8> buffer(static_cast<size_t>(t.width()));
    ASSERT_TRUE(WritePng(t.width(), t.height(), [&](int fromTop) {
        const Rgba8* row = t.pixels().data() + static_cast<size_t>(t.height() - 1 - fromTop) * t.width();
        std::copy(row, row + t.width(), buffer.begin());
        return buffer.data();
    }, rows));
    auto read = [](const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read(rows), read(whole));

    LogCapture log;
    EXPECT_FALSE(WritePng(4, 4, [&](int fromTop) { return fromTop < 2 ? buffer.data() : nullptr; },
                          TempPath("short.png")));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "short.png"));
}
