#include <gtest/gtest.h>

#include <memory>

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/paint/readable_copy.h"
#include "platform/render/render_texture.h"

namespace {

// Every pixel tells where it came from.
Rgba8 Pattern(int x, int y) {
    return {static_cast<uint8_t>(x & 255), static_cast<uint8_t>(y & 255),
            static_cast<uint8_t>((x >> 8) | ((y >> 8) << 2)), 255};
}

std::unique_ptr<Texture> MakePattern(int w, int h) {
    auto t = std::make_unique<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, Pattern(x, y));
    return t;
}

}  // namespace

// The scoring crop: copy, blit, make active, read 170 x 170 at (0, 342).
TEST(RenderTexture, CropReadsTheBlockAtRow342FromTheBottom) {
    Engine engine;
    const auto painted = MakePattern(512, 512);
    auto readable = MakeReadableCopy(*painted);
    RenderTexture target(readable->width(), readable->height());
    RenderTexture::SetActive(&target);
    Graphics::Blit(*readable, target);
    EXPECT_EQ(RenderTexture::active(), &target);

    Texture crop(170, 170, Rgba8{0, 0, 0, 0});
    EXPECT_EQ(ReadPixels(crop, PixelRect{0, 342, 170, 170}, 0, 0), 170 * 170);
    for (int y = 0; y < 170; ++y)
        for (int x = 0; x < 170; ++x) ASSERT_EQ(crop.GetPixel(x, y), Pattern(x, 342 + y)) << x << "," << y;
    // The top-left block of the picture: crop row 169 is picture row 511.
    EXPECT_EQ(crop.GetPixel(0, 169), Pattern(0, 511));
}

// The block copy gives what a whole copy blitted to a target and read back
// gives, on a texture larger than the block's reach, one exactly as large,
// and ones too small (the part outside reads clear).
TEST(RenderTexture, ABlockCopyMatchesTheWholeCopyReadBack) {
    Engine engine;
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{2048, 2048}, Case{512, 512}, Case{170, 512}, Case{300, 400}, Case{100, 600}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const auto painted = MakePattern(c.width, c.height);
        RenderTexture target(c.width, c.height);
        Graphics::Blit(*MakeReadableCopy(*painted), target);
        RenderTexture::SetActive(&target);
        Texture readBack(170, 170, Rgba8{0, 0, 0, 0});
        ReadPixels(readBack, PixelRect{0, 342, 170, 170}, 0, 0);
        RenderTexture::SetActive(nullptr);

        const auto block = MakeReadableCopy(*painted, PixelRect{0, 342, 170, 170});
        ASSERT_EQ(block->width(), 170);
        ASSERT_EQ(block->height(), 170);
        EXPECT_EQ(block->pixels(), readBack.pixels());
        if (c.height >= 512 && c.width >= 170) EXPECT_EQ(block->GetPixel(169, 169), Pattern(169, 511));
        else EXPECT_EQ(block->GetPixel(169, 169), (Rgba8{0, 0, 0, 0}));
    }
    // A block wholly off the picture, or of no size, is clear or empty.
    const auto small = MakePattern(8, 8);
    const auto off = MakeReadableCopy(*small, PixelRect{-20, 30, 4, 4});
    ASSERT_EQ(off->pixels().size(), 16u) << "the block's size, clear";
    for (const Rgba8& p : off->pixels()) EXPECT_EQ(p, (Rgba8{0, 0, 0, 0}));
    EXPECT_EQ(MakeReadableCopy(*small, PixelRect{0, 0, -3, 5})->pixels().size(), 0u);
}

TEST(RenderTexture, ReadPixelsClipsToBothPicturesAndNeedsATarget) {
    Engine engine;
    Texture into(10, 10, Rgba8{1, 2, 3, 4});
    {
        LogCapture log;
        EXPECT_EQ(ReadPixels(into, PixelRect{0, 0, 10, 10}, 0, 0), 0);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "no active render target"));
    }
    RenderTexture target(8, 8);
    Graphics::Blit(*MakePattern(8, 8), target);
    RenderTexture::SetActive(&target);
    // A block hanging off the target's right edge, written at (5, 5): only
    // what lies in both pictures is copied.
    EXPECT_EQ(ReadPixels(into, PixelRect{4, 0, 6, 6}, 5, 5), 4 * 5);
    EXPECT_EQ(into.GetPixel(5, 5), Pattern(4, 0));
    EXPECT_EQ(into.GetPixel(8, 9), Pattern(7, 4));
    EXPECT_EQ(into.GetPixel(9, 9), (Rgba8{1, 2, 3, 4}));  // off the target
    EXPECT_EQ(into.GetPixel(4, 4), (Rgba8{1, 2, 3, 4}));
}

TEST(RenderTexture, ActiveTargetForgetsADeletedTextureAndBlitScales) {
    Engine engine;
    {
        RenderTexture gone(4, 4);
        RenderTexture::SetActive(&gone);
    }
    EXPECT_EQ(RenderTexture::active(), nullptr);

    Texture src(2, 2);
    src.SetPixel(0, 0, Rgba8{10, 0, 0, 255});
    src.SetPixel(1, 1, Rgba8{0, 10, 0, 255});
    RenderTexture big(4, 4);
    Graphics::Blit(src, big);
    EXPECT_EQ(big.GetPixel(1, 1), (Rgba8{10, 0, 0, 255}));
    EXPECT_EQ(big.GetPixel(3, 2), (Rgba8{0, 10, 0, 255}));
}

// A readable copy is the source's pixels and size, dirty so it uploads, and
// a picture built from a wrong count of pixels is refused whole.
TEST(RenderTexture, ReadableCopyKeepsEveryPixelAndAWrongCountIsRefused) {
    const auto painted = MakePattern(300, 7);
    painted->SetAssetName("wall paint");
    const auto copy = MakeReadableCopy(*painted);
    ASSERT_EQ(copy->width(), 300);
    ASSERT_EQ(copy->height(), 7);
    EXPECT_EQ(copy->pixels(), painted->pixels());
    EXPECT_EQ(copy->assetName(), "wall paint");
    EXPECT_TRUE(copy->dirty());

    LogCapture log;
    const Texture wrong(4, 4, std::vector<Rgba8>(15, Rgba8{9, 9, 9, 255}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "15 pixels given for a 4 x 4 picture"));
    ASSERT_EQ(wrong.pixels().size(), 16u);
    for (const Rgba8& p : wrong.pixels()) EXPECT_EQ(p, (Rgba8{0, 0, 0, 0}));
}
