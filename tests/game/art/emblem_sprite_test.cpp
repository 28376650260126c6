#include "game/art/emblem_sprite.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/loop/engine.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace {

// The emblem is drawn once and shared; its corners are clear, its card
// cream, and its stripes run coral, lemon and sky from the top down (rows
// count from the bottom), each beside the tape that crosses them.
TEST(EmblemSprite, IsACreamCardWithThreeStripesOnAClearGround) {
    Engine engine;
    Sprite* sprite = Art::EmblemSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(Art::EmblemSprite(), sprite) << "made once";
    const Texture* t = sprite->texture.get();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->width(), Art::kEmblemPixels);
    const int n = Art::kEmblemPixels;
    for (auto [x, y] : {std::pair{0, 0}, std::pair{n - 1, 0}, std::pair{0, n - 1}, std::pair{n - 1, n - 1}})
        EXPECT_EQ(t->GetPixel(x, y).a, 0) << x << "," << y;
    const Rgba8 card = t->GetPixel(n / 2 + 60, n / 2 + 26);  // between two stripes, right of the tape
    EXPECT_GT(card.r, 240);
    EXPECT_GT(card.g, 235);
    EXPECT_EQ(card.a, 255);
    struct Stripe {
        int y;  // from the bottom
        bool redMost, blueMost;
    };
    const Stripe stripes[] = {{n / 2 + 52, true, false}, {n / 2, false, false}, {n / 2 - 52, false, true}};
    for (const Stripe& s : stripes) {
        SCOPED_TRACE(s.y);
        const Rgba8 c = t->GetPixel(n / 2 + 60, s.y);
        EXPECT_EQ(c.a, 255);
        if (s.redMost) { EXPECT_GT(c.r, c.b + 60) << "coral"; }
        if (s.blueMost) { EXPECT_GT(c.b, c.r + 60) << "sky"; }
        if (!s.redMost && !s.blueMost) { EXPECT_GT(c.g, c.b + 80) << "lemon"; }
    }
}

}  // namespace
