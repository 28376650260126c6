/*
 * Checks how anchored rectangles turn into screen pixels: the canvas scale, layout on several
 * screens, moves made through the plain transform, hit areas, and overlap. The layout test
 * multiplies its expected canvas units by CanvasScaleFactor, which has its own test against plain
 * numbers. The image tests stay on the reference screen, where one canvas unit is one pixel.
 */
#include "ui_fixture.h"

namespace {
void ExpectRect(const UiRect& got, Vec2 min, Vec2 size) {
    EXPECT_NEAR(got.min.x, min.x, 0.01f);
    EXPECT_NEAR(got.min.y, min.y, 0.01f);
    EXPECT_NEAR(got.size.x, size.x, 0.01f);
    EXPECT_NEAR(got.size.y, size.y, 0.01f);
}
}  // namespace

TEST(CanvasScaler, BlendsWidthAndHeightRatios) {
    EXPECT_FLOAT_EQ(CanvasScaleFactor(1080, 1920), 1.f);
    EXPECT_FLOAT_EQ(CanvasScaleFactor(2160, 3840), 2.f);
    // The width ratio is 1 and the height ratio 2340 / 1920 = 1.21875; an even blend is their
    // geometric mean, about 1.104.
    EXPECT_NEAR(CanvasScaleFactor(1080, 2340), std::sqrt(2340.f / 1920.f), 1e-5f);
    EXPECT_FLOAT_EQ(CanvasScaleFactor(1080, 2340, {1080, 1920}, 0.f), 1.f) << "match width";
}

// One layout read on several screens: a corner badge keeps its distance
// from the top-right corner and an inset panel keeps its margins, both in
// canvas units scaled to pixels.
TEST_F(UiTest, ScreenRectsFollowTheScreenSize) {
    auto* badgeObject = SceneObject::Create("Badge", &canvas->transform());
    auto* badge = badgeObject->AddComponent<RectTransform>();
    // Anchors and pivot share the top-right corner, so the position runs from that corner to the
    // badge's own: its min lies 50 + 200 = 250 left and 50 + 100 = 150 down.
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetPivot({1, 1});
    badge->SetSizeDelta({200, 100});
    badge->SetAnchoredPosition({-50, -50});

    auto* panel = SceneObject::Create("Panel", &canvas->transform())->AddComponent<RectTransform>();
    panel->SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the size delta adds to the parent's size, so -100 leaves a margin of
    // 50 on each side.
    panel->SetSizeDelta({-100, -100});

    auto* child = SceneObject::Create("Child", &panel->transform())->AddComponent<RectTransform>();
    child->SetAnchors({0, 0}, {0, 0});
    child->SetPivot({0, 0});
    child->SetSizeDelta({10, 20});
    child->SetAnchoredPosition({5, 5});

    struct Case { int w, h; };
    for (auto c : {Case{1080, 1920}, Case{540, 960}, Case{1080, 2340}, Case{1440, 2560}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Screen::SetSize(c.w, c.h);
        engine.Step(kDt);
        float s = CanvasScaleFactor(static_cast<float>(c.w), static_cast<float>(c.h));
        Vec2 screen(c.w, c.h);
        // At 540x960 the scale is 0.5, so the badge starts at (540 - 125, 960 - 75) = (415, 885)
        // and measures 100x50.
        ExpectRect(badge->ScreenRect(), screen - Vec2(250, 150) * s, Vec2(200, 100) * s);
        ExpectRect(panel->ScreenRect(), Vec2(50) * s, screen - Vec2(100) * s);
        // The child counts from the panel's lower-left corner, not the canvas's: 50 + 5 = 55.
        ExpectRect(child->ScreenRect(), Vec2(55) * s, Vec2(10, 20) * s);
        EXPECT_EQ(badge->anchoredPosition(), Vec2(-50, -50)) << "kept across screen sizes";
    }
}

TEST_F(UiTest, MovingTheTransformMovesTheElement) {
    Image* image = MakeImage("Image", {0, 0}, {100, 100});
    RectTransform* rt = image->rectTransform();
    Transform& t = rt->transform();
    t.SetLocalPosition(t.localPosition() + Vec3(30, -20, 0));
    EXPECT_EQ(rt->anchoredPosition(), Vec2(30, -20));
    // No frame runs after the move, so the new place must show at once: min is (520, 890).
    ExpectRect(rt->ScreenRect(), Vec2(540 - 50 + 30, 960 - 50 - 20), {100, 100});
}

TEST_F(UiTest, ScaleAndRotationShapeTheHitArea) {
    Image* image = MakeImage("Image", {0, 0}, {200, 100});
    Transform& t = image->rectTransform()->transform();
    EXPECT_TRUE(image->rectTransform()->ContainsScreenPoint(Px({90, 0})));
    // A quarter turn swaps the reach of 100 across and 50 up, so the point 90 to the right falls
    // outside and the one 90 up falls inside.
    t.SetLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(image->rectTransform()->ContainsScreenPoint(Px({90, 0})));
    EXPECT_TRUE(image->rectTransform()->ContainsScreenPoint(Px({0, 90})));
    t.SetLocalScale(Vec3(0.f));
    EXPECT_FALSE(image->rectTransform()->ContainsScreenPoint(Px({0, 0}))) << "a popup scaled to nothing takes no taps";
}

// Two rectangles overlap when they share area; touching edges or corners do
// not, so a row of buttons laid edge to edge reads as clear.
TEST(UiRect, OverlapsWhenTheyShareArea) {
    const UiRect a{{0.f, 0.f}, {10.f, 10.f}};
    struct Case {
        UiRect b;
        bool overlaps;
    };
    // The wide strip crosses the square with no corner of either inside the other, so a test of
    // corners alone would miss it.
    for (const Case c : {Case{{{5.f, 5.f}, {10.f, 10.f}}, true}, Case{{{2.f, 2.f}, {1.f, 1.f}}, true},
                         Case{{{10.f, 0.f}, {5.f, 10.f}}, false}, Case{{{10.f, 10.f}, {1.f, 1.f}}, false},
                         Case{{{-5.f, 3.f}, {30.f, 1.f}}, true}, Case{{{0.f, 11.f}, {10.f, 10.f}}, false}}) {
        SCOPED_TRACE(testing::Message() << c.b.min.x << "," << c.b.min.y);
        EXPECT_EQ(a.Overlaps(c.b), c.overlaps);
        EXPECT_EQ(c.b.Overlaps(a), c.overlaps) << "both ways";
    }
}
