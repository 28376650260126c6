#include <gtest/gtest.h>

#include <memory>

#include "backend/frame_renderer.h"
#include "backend/offscreen_renderer.h"
#include "display_for_tests.h"
#include "ui_image_for_tests.h"
#include "platform/loop/engine.h"
#include "platform/object/asset.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"
#include "platform/paint/paint_stamp.h"
#include "platform/paint/paintable_texture.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/screen.h"
#include "platform/render/screen_transition_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/static_batch.h"
#include "platform/render/world_text.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace {

constexpr int kWidth = 360, kHeight = 640;

// Channel distance between two colours, 0..255.
int Distance(Rgba8 a, Rgba8 b) {
    // The largest single channel difference, with alpha left out: (200, 100, 50) against (190,
    // 130, 50) gives 30.
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class RenderScene : public ::testing::Test {
protected:
    // One renderer serves the whole test run. It lives in a function-local static, so it outlasts
    // the fixture object that gtest makes anew for a test, and its counters carry over from one
    // test to the next.
    static std::unique_ptr<OffscreenRenderer>& Renderer() {
        static std::unique_ptr<OffscreenRenderer> r;
        return r;
    }

    void SetUp() override {
        std::string why = EnsureDisplay();
        // Having no display skips the test, but a display on which the renderer will not open is a
        // failure, so a broken renderer cannot hide behind a skip.
        if (!why.empty()) GTEST_SKIP() << "Skipped: the renderer needs a display: " << why;
        if (!Renderer()) {
            auto r = std::make_unique<OffscreenRenderer>();
            std::string error;
            ASSERT_TRUE(r->Open(error)) << "a display is there but the renderer does not open: " << error;
            // Stored once Open has succeeded, so after a failed open the next test tries again
            // instead of using a half-open renderer.
            Renderer() = std::move(r);
        }
        Screen::SetSize(kWidth, kHeight);
        engine = std::make_unique<Engine>();
        auto* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = Color{0.8f, 0.9f, 1.f, 1.f};
        // The tests build around z = 0, so surfaces that face the camera look toward negative z.
        cam->transform().SetPosition({0.f, 0.f, -10.f});
    }

    void TearDown() override {
        engine.reset();
        Screen::ResetSize();
    }

    // The engine one frame on, drawn; rows from the bottom like screen points.
    std::unique_ptr<Texture> Shoot() {
        // The frame runs before the capture so that changes a test has just made to its objects
        // are taken up by the engine first.
        engine->RunFrames(1, 1.f / 60.f);
        auto shot = std::make_unique<Texture>();
        Renderer()->Capture(*shot);
        return shot;
    }

    // Points are cut down to whole pixels and clamped to the picture, so a point off the screen
    // reads the nearest border pixel instead of failing. Keep sample points inside the shot, or a
    // check may pass on the wrong pixel.
    Rgba8 At(const Texture& shot, Vec2 p) const {
        int x = std::clamp(static_cast<int>(p.x), 0, shot.width() - 1);
        int y = std::clamp(static_cast<int>(p.y), 0, shot.height() - 1);
        return shot.GetPixel(x, y);
    }
    // Depth is dropped after projection, so this reads whatever is drawn in front at that point,
    // which need not be the object at the given position.
    Rgba8 AtWorld(const Texture& shot, Vec3 world) const {
        Vec3 s = camera->WorldToScreenPoint(world);
        return At(shot, {s.x, s.y});
    }

    static Material* Colored(const std::string& name, Color c) {
        auto* m = AssetLibrary::Current().Create<Material>(name);
        m->SetColor("_BaseColor", c);
        return m;
    }

    static Image* UiImage(Transform* parent, const std::string& name, Vec2 position, Vec2 size, Color color) {
        return UiImageForTests(parent, name, position, size, color);
    }

    std::unique_ptr<Engine> engine;
    // Owns the picture that a test's shot reference points to. Storing a new shot frees the one
    // before, so a reference from an earlier Shoot must not be used after the next; a test that
    // compares shots keeps its own pointers.
    std::unique_ptr<Texture> shotHolder;
    Camera* camera = nullptr;
};

TEST_F(RenderScene, ShowsCubePaintButtonAndHalfFilledImage) {
    auto* cube = Primitives::CreatePrimitive(PrimitiveType::Cube, "Cube");
    cube->transform().SetPosition({-1.5f, 1.5f, 0.f});
    // A scale of 1.5 puts the faces 0.75 from the centre, which is why the red sample below is
    // taken at z = -0.75.
    cube->transform().SetLocalScale(Vec3(1.5f));
    cube->GetComponent<MeshRenderer>()->SetSharedMaterial(Colored("Red", {0.95f, 0.2f, 0.2f, 1.f}));

    auto* wall = Primitives::CreatePrimitive(PrimitiveType::Quad, "Wall");
    wall->transform().SetPosition({1.5f, 1.5f, 0.f});
    wall->transform().SetLocalScale(Vec3(2.f));
    auto* paint = wall->AddComponent<PaintableTexture>();
    // With the wall 2 units wide, 128 texels give 64 to the unit, so the stamp's radius of 0.4
    // covers about 26 texels.
    paint->SetSize(128, 128);
    PaintStamp stamp;
    stamp.center = {1.5f, 1.5f, 0.f};
    stamp.radius = 0.4f;
    stamp.color = {0.1f, 0.3f, 0.95f, 1.f};
    // Stops the test here if the stamp reached nothing, since the blue check below would then say
    // nothing about drawing.
    ASSERT_GT(ApplyStampToScene(stamp), 0);

    auto* canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    Image* buttonImage = UiImage(&canvasObject->transform(), "Play", {0.f, -300.f}, {500.f, 160.f}, {1.f, 0.55f, 0.1f, 1.f});
    auto* button = buttonImage->sceneObject()->AddComponent<Button>();
    button->SetTargetGraphic(buttonImage);
    Image* bar = UiImage(&canvasObject->transform(), "Bar", {0.f, -600.f}, {600.f, 80.f}, {0.2f, 0.8f, 0.3f, 1.f});
    bar->SetType(ImageType::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);

    const Texture& shot = *(shotHolder = Shoot());
    ASSERT_EQ(shot.width(), kWidth);
    ASSERT_EQ(shot.height(), kHeight);

    // The cube's front face: lit, but plainly red.
    Rgba8 c = AtWorld(shot, {-1.5f, 1.5f, -0.75f});
    EXPECT_GT(c.r, 150);
    // Lighting changes how bright the red is, so the other channels are held against the red one
    // instead of against fixed values.
    EXPECT_LT(c.g, c.r / 2);
    EXPECT_LT(c.b, c.r / 2);
    // The stamp shows blue in the middle of the wall; the wall's corner stays white.
    Rgba8 stamped = AtWorld(shot, {1.5f, 1.5f, 0.f});
    EXPECT_GT(stamped.b, 150);
    EXPECT_LT(stamped.r, stamped.b / 2);
    // Still on the wall, which runs from 0.5 to 2.5, but 0.8 away on both axes and so about 1.13
    // from the stamp's centre, well outside its radius of 0.4.
    Rgba8 plain = AtWorld(shot, {2.3f, 2.3f, 0.f});
    EXPECT_GT(std::min({plain.r, plain.g, plain.b}), 180);

    // The button is orange away from its middle; the bar is green on its
    // left half only.
    UiRect b = buttonImage->rectTransform()->ScreenRect();
    Rgba8 orange = At(shot, b.min + b.size * Vec2(0.15f, 0.5f));
    EXPECT_GT(orange.r, 200);
    EXPECT_GT(orange.g, 90);
    EXPECT_LT(orange.b, 80);
    UiRect r = bar->rectTransform()->ScreenRect();
    // With a fill of 0.5, a quarter of the way along lies in the filled half and three quarters
    // along lies in the empty one.
    Rgba8 filled = At(shot, r.min + r.size * Vec2(0.25f, 0.5f));
    Rgba8 empty = At(shot, r.min + r.size * Vec2(0.75f, 0.5f));
    EXPECT_LT(Distance(filled, ToRgba8({0.2f, 0.8f, 0.3f, 1.f})), 8);
    EXPECT_GT(Distance(empty, ToRgba8({0.2f, 0.8f, 0.3f, 1.f})), 60);

    // A pressed button is drawn in its pressed tint.
    button->PointerPressed();
    Texture pressed;
    Renderer()->Capture(pressed);
    Rgba8 dim = At(pressed, b.min + b.size * Vec2(0.15f, 0.5f));
    EXPECT_LT(dim.r, orange.r - 25);
}

TEST_F(RenderScene, RingShowsArcDegreesClockwiseFromTheTop) {
    struct Case {
        float arc;
        bool upperRight, lowerRight, upperLeft;
    };
    // Sample points sit at 45, 135 and 315 degrees clockwise from the top. An arc of 90 reaches
    // the first, 180 also takes in the second, and the third needs the full 360.
    const Case cases[] = {{360.f, true, true, true}, {90.f, true, false, false}, {180.f, true, true, false},
                          {0.f, false, false, false}};
    auto* ringObject = SceneObject::Create("Ring");
    ringObject->transform().SetLocalScale(Vec3(4.f));
    auto* ring = ringObject->AddComponent<SpriteRenderer>();
    ring->color = {1.f, 0.2f, 0.8f, 1.f};
    ring->SetSharedMaterial(AssetLibrary::Current().Create<Material>("RingMat"));
    // The points lie on the ring's band, 1.8 from the centre along the diagonals: d = 1.8 *
    // 0.7071, about 1.27.
    const float rad = 1.8f, d = rad * 0.7071f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arc);
        // The same ring is kept for all cases and its material alone changes, so a value held over
        // from the previous shot would show up as a wrong quarter.
        ring->sharedMaterial()->SetFloat("_Arc1", c.arc);
        const Texture& shot = *(shotHolder = Shoot());
        auto shows = [&](Vec3 p) { return Distance(AtWorld(shot, p), ToRgba8(ring->color)) < 40; };
        EXPECT_EQ(shows({d, d, 0.f}), c.upperRight);
        EXPECT_EQ(shows({d, -d, 0.f}), c.lowerRight);
        EXPECT_EQ(shows({-d, d, 0.f}), c.upperLeft);
        EXPECT_FALSE(shows({0.f, 0.f, 0.f}));  // the hole
    }
}

TEST_F(RenderScene, TransitionCoversTheCellsItsModelCovers) {
    auto* o = SceneObject::Create("Transition");
    auto* effect = o->AddComponent<ScreenTransitionEffect>();
    // About (26, 13, 51) in bytes, far from the background's (204, 230, 255), so the narrow match
    // of under 3 levels below cannot count bare background as covered.
    effect->color = {0.1f, 0.05f, 0.2f, 1.f};
    for (float factor : {0.f, 0.5f, 1.f}) {
        SCOPED_TRACE(factor);
        effect->SetFactor(factor);
        const Texture& shot = *(shotHolder = Shoot());
        int covered = 0;
        for (const Rgba8& p : shot.pixels())
            if (Distance(p, ToRgba8(effect->color)) < 3) ++covered;
        float part = static_cast<float>(covered) / static_cast<float>(shot.pixels().size());
        // The effect's own arithmetic is the reference for the drawing. A tolerance of 0.03 on 360
        // * 640 = 230400 pixels allows about 6900 to differ, so the checks at single points below
        // guard where the cells lie.
        EXPECT_NEAR(part, effect->CoveredFraction(kWidth, kHeight), 0.03f);
        // Pixel for pixel at a few cell centres.
        for (Vec2 p : {Vec2(12, 12), Vec2(180, 300), Vec2(300, 600)})
            EXPECT_EQ(Distance(At(shot, p), ToRgba8(effect->color)) < 3, effect->Covers(p.x, p.y));
    }
}

TEST_F(RenderScene, PaintTextureUploadsOnlyWhenDirty) {
    auto* wall = Primitives::CreatePrimitive(PrimitiveType::Quad, "Wall");
    wall->transform().SetLocalScale(Vec3(3.f));
    auto* paint = wall->AddComponent<PaintableTexture>();
    paint->SetSize(64, 64);
    RenderContext& ctx = Renderer()->renderer().context();

    // Drawn for its side effect: the first shot sends the new texture and clears its dirty flag.
    Shoot();
    EXPECT_FALSE(paint->texture()->dirty());
    // The renderer is shared between tests, so the count may already include other uploads. The
    // checks compare against this value instead of a fixed number.
    size_t afterFirst = ctx.textures.uploads();
    Shoot();
    EXPECT_EQ(ctx.textures.uploads(), afterFirst);  // nothing changed, nothing sent

    paint->texture()->Fill({20, 200, 40, 255});
    const Texture& shot = *(shotHolder = Shoot());
    // Exactly one more: the fill must reach the graphics side, and a single change must not be
    // sent twice.
    EXPECT_EQ(ctx.textures.uploads(), afterFirst + 1);
    EXPECT_FALSE(paint->texture()->dirty());
    Rgba8 mid = AtWorld(shot, {0.f, 0.f, 0.f});
    EXPECT_GT(mid.g, 120);
    EXPECT_LT(mid.r * 2, mid.g);
}

TEST_F(RenderScene, ScrollViewClipsItsContent) {
    auto* canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    auto* viewObject = SceneObject::Create("Scroll", &canvasObject->transform());
    RectTransform* view = RectTransform::Ensure(viewObject);
    view->SetSizeDelta({400.f, 400.f});
    auto* scroll = viewObject->AddComponent<ScrollView>();
    Image* content = UiImage(&viewObject->transform(), "Content", {0.f, -400.f}, {400.f, 1200.f}, {0.1f, 0.2f, 0.9f, 1.f});
    scroll->SetContent(content->rectTransform());
    scroll->SetHorizontal(false);
    const Texture& shot = *(shotHolder = Shoot());
    UiRect v = view->ScreenRect();
    UiRect c = content->rectTransform()->ScreenRect();
    // The sample below is taken 10 pixels under the view. Requiring the content to reach at least
    // 20 pixels under it means that point would be blue if clipping failed, so the check cannot
    // pass merely because nothing is there.
    ASSERT_LT(c.min.y, v.min.y - 20.f);  // the content reaches below the view
    Vec4 blue{0.1f, 0.2f, 0.9f, 1.f};
    EXPECT_LT(Distance(At(shot, v.center()), ToRgba8(Color::FromVec4(blue))), 8);
    EXPECT_GT(Distance(At(shot, {v.center().x, v.min.y - 10.f}), ToRgba8(Color::FromVec4(blue))), 60);
}

TEST_F(RenderScene, TextLeavesGlyphsInItsRectangle) {
    auto* canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    auto* o = SceneObject::Create("Label", &canvasObject->transform());
    RectTransform* rt = RectTransform::Ensure(o);
    rt->SetSizeDelta({800.f, 200.f});
    auto* label = o->AddComponent<Text>();
    label->SetFontSize(90);
    label->SetColor({0.1f, 0.1f, 0.1f, 1.f});

    // Counts pixels whose red is under 80, which lies between the text's 26 or so and the
    // background's 204. The loop does not clamp as At does, so the label's rectangle has to lie
    // inside the picture.
    auto darkPixels = [&] {
        const Texture& shot = *(shotHolder = Shoot());
        UiRect r = rt->ScreenRect();
        int dark = 0;
        for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max().y); ++y)
            for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max().x); ++x)
                if (shot.GetPixel(x, y).r < 80) ++dark;
        return dark;
    };
    label->SetText("");
    EXPECT_EQ(darkPixels(), 0);
    label->SetText("Level 12");
    int one = darkPixels();
    EXPECT_GT(one, 150);
    // The added word must add ink. The count is compared with the shorter label's, as the exact
    // number depends on the font.
    label->SetText("Level 12 <b>done</b>");
    EXPECT_GT(darkPixels(), one);
}

// Labels keep their glyph layouts between frames: a label whose string
// changed draws exactly what a new label with that string draws, and one
// whose colour changed takes the colour where the text is in its own colour
// while a colour tag's word keeps the tag's.
TEST_F(RenderScene, AChangedLabelDrawsItsNewStringAndItsNewColour) {
    auto* canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    auto makeLabel = [&](const std::string& text) {
        auto* o = SceneObject::Create("Label", &canvasObject->transform());
        RectTransform::Ensure(o)->SetSizeDelta({900.f, 300.f});
        auto* label = o->AddComponent<Text>();
        label->SetFontSize(110);
        label->SetColor({0.1f, 0.1f, 0.1f, 1.f});
        label->SetText(text);
        return label;
    };
    // Demands equality in red, green and blue, with no tolerance. It walks the first picture's
    // size, so both must be equally large, as shots from this fixture are.
    auto samePicture = [](const Texture& a, const Texture& b) {
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (Distance(a.GetPixel(x, y), b.GetPixel(x, y)) > 0) return false;
        return true;
    };
    Text* label = makeLabel("Tape <color=#2050ff>it</color>");
    const std::unique_ptr<Texture> first = Shoot();
    label->SetText("Paint <color=#2050ff>it</color>");
    const std::unique_ptr<Texture> changed = Shoot();
    // Shows that the new string altered the picture at all; without this, the later comparison
    // alone would not show that the label had been redrawn.
    EXPECT_FALSE(samePicture(*first, *changed));
    Destroy(label->sceneObject());
    // A frame runs after the old label is destroyed and before the new one is made, so the last
    // picture holds a single label and not two on top of each other.
    engine->RunFrames(1, 1.f / 60.f);
    Text* fresh = makeLabel("Paint <color=#2050ff>it</color>");
    const std::unique_ptr<Texture> freshShot = Shoot();
    EXPECT_TRUE(samePicture(*changed, *freshShot)) << "the new string's glyphs, not the old ones";

    // Count the reddest and the bluest pixels of the label after a new colour.
    fresh->SetColor({0.95f, 0.1f, 0.1f, 1.f});
    const Texture& shot = *(shotHolder = Shoot());
    const UiRect r = fresh->rectTransform()->ScreenRect();
    int red = 0, blue = 0, dark = 0;
    for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max().y); ++y)
        for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max().x); ++x) {
            Rgba8 p = shot.GetPixel(x, y);
            // The new colour is about (242, 26, 26) and the tag's is (32, 80, 255), so the tests
            // for red and blue do not overlap. The old near-black of about 26 in all channels
            // would be counted as dark, while the light background matches none of the three.
            if (p.r > 180 && p.g < 90 && p.b < 90) ++red;
            if (p.b > 180 && p.r < 90) ++blue;
            if (p.r < 60 && p.g < 60 && p.b < 60) ++dark;
        }
    EXPECT_GT(red, 150) << "\"Paint\" in the label's new colour";
    EXPECT_GT(blue, 40) << "\"it\" keeps its tag's colour";
    EXPECT_EQ(dark, 0) << "nothing left in the old colour";
}

TEST_F(RenderScene, WorldTextStandsInTheSceneAtItsLineHeight) {
    auto* o = SceneObject::Create("Label");
    auto* label = o->AddComponent<WorldText>();
    label->color = {0.05f, 0.05f, 0.1f, 1.f};
    label->fontSize = 20.f;
    label->characterSize = 0.5f;  // one line is 1 world unit high
    // Measures the height from the lowest to the highest row with a dark pixel, both included:
    // rows 300 to 330 give 31. With no dark pixel hi stays at -1 and the result is 0.
    auto darkRows = [&](const std::string& text) {
        label->text = text;
        const Texture& shot = *(shotHolder = Shoot());
        int lo = shot.height(), hi = -1;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.GetPixel(x, y).r < 80) {
                    lo = std::min(lo, y);
                    hi = std::max(hi, y);
                }
        return hi < 0 ? 0 : hi - lo + 1;
    };
    EXPECT_EQ(darkRows(""), 0);
    // Capital letters take most of a line: more than half a unit on screen, less than one.
    float unit = camera->WorldToScreenPoint({0.f, 0.5f, 0.f}).y - camera->WorldToScreenPoint({0.f, -0.5f, 0.f}).y;
    int rows = darkRows("HELLO");
    // The unit is measured in pixels at the label's own depth, so the bounds follow the camera. If
    // it were 50 pixels, the capitals would have to span 26 to 50 rows.
    EXPECT_GT(rows, unit * 0.5f);
    EXPECT_LT(rows, unit * 1.01f);
}

}  // namespace

// Colours read true: a painted wall facing the camera shows the colours
// its texture holds, white as white, so the player can match the reference
// picture by eye, anywhere on the wall. A surface turned away is shaded.
TEST_F(RenderScene, AWallFacingTheCameraShowsItsOwnColours) {
    auto* wall = Primitives::CreatePrimitive(PrimitiveType::Quad, "Wall");
    wall->transform().SetPosition({0.f, 0.f, 0.f});
    wall->transform().SetLocalScale(Vec3(7.f));
    auto* paint = wall->AddComponent<PaintableTexture>();
    paint->SetSize(128, 128);
    PaintStamp stamp;
    // The white samples below keep clear of this stamp: the nearest, (0, -3), is about 1.8 from
    // its centre against a radius of 0.8.
    stamp.center = {-1.5f, -2.f, 0.f};
    stamp.radius = 0.8f;
    stamp.color = {0.9f, 0.2f, 0.2f, 1.f};
    ASSERT_GT(ApplyStampToScene(stamp), 0);
    // Two white cards turned either way about the vertical: the one turned from the light is shaded.
    SceneObject* cards[2];
    for (int i = 0; i < 2; ++i) {
        cards[i] = Primitives::CreatePrimitive(PrimitiveType::Quad, "Turned " + std::to_string(i));
        cards[i]->transform().SetPosition({i == 0 ? 1.5f : 2.8f, 2.5f, -1.f});
        // 300 degrees is the same as -60, so the cards are turned by equal amounts to opposite
        // sides.
        cards[i]->transform().SetLocalEulerAngles({0.f, i == 0 ? 60.f : 300.f, 0.f});
        cards[i]->GetComponent<MeshRenderer>()->SetSharedMaterial(Colored("White", Color::White()));
    }

    const Texture& shot = *(shotHolder = Shoot());
    for (Vec3 p : {Vec3(0.f, 0.f, 0.f), Vec3(-2.5f, 2.5f, 0.f), Vec3(2.5f, -2.5f, 0.f), Vec3(0.f, -3.f, 0.f)}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        const Rgba8 white = AtWorld(shot, p);
        // The smallest channel has to reach 250, which rules out a colour tint as well as dimming.
        EXPECT_GE(std::min({white.r, white.g, white.b}), 250);
    }
    EXPECT_LT(Distance(AtWorld(shot, stamp.center), ToRgba8(stamp.color)), 8) << "the red is the red painted";
    // The darker of the two cards is the one judged, so the test need not know from which side the
    // light comes. Its limit of 240 stays under the 250 asked of the wall, keeping shaded and
    // unshaded apart.
    int darkest = 255;
    for (SceneObject* card : cards) {
        const Rgba8 c = AtWorld(shot, card->transform().position());
        darkest = std::min<int>(darkest, std::min({c.r, c.g, c.b}));
    }
    EXPECT_LT(darkest, 240) << "a surface turned from the light is shaded";
}

// Opaque meshes draw their depth first and their colour after, in the same
// order: of two meshes on the same plane the later one still shows, a nearer
// one hides both wherever it covers them, and the sky shows only around them.
TEST_F(RenderScene, TheLastMeshAtTheNearestDepthShows) {
    auto quad = [](const std::string& name, Vec3 at, float size, Color c) {
        SceneObject* o = Primitives::CreatePrimitive(PrimitiveType::Quad, name);
        o->transform().SetPosition(at);
        o->transform().SetLocalScale(Vec3(size));
        o->GetComponent<MeshRenderer>()->SetSharedMaterial(Colored(name, c));
        return o;
    };
    // The nearer one first, so drawing order alone would let the others cover it.
    quad("Near green", {1.f, 0.f, -1.f}, 1.5f, {0.1f, 0.8f, 0.2f, 1.f});
    quad("Red", {0.f, 0.f, 0.f}, 4.f, {0.9f, 0.1f, 0.1f, 1.f});
    quad("Blue on the red", {0.f, 0.f, 0.f}, 4.f, {0.1f, 0.2f, 0.9f, 1.f});
    const Texture& shot = *(shotHolder = Shoot());
    const Rgba8 blue = AtWorld(shot, {-1.f, 1.f, 0.f});
    EXPECT_GT(blue.b, 150);
    EXPECT_LT(blue.r, 80) << "the red drawn first shows through the blue at the same depth";
    const Rgba8 green = AtWorld(shot, {1.f, 0.f, -1.f});
    EXPECT_GT(green.g, 150);
    EXPECT_LT(green.b, 100) << "the quads behind cover the nearer one drawn before them";
    const Rgba8 sky = AtWorld(shot, {2.8f, 3.f, 0.f});
    EXPECT_LT(Distance(sky, AtWorld(shot, {-2.8f, 3.f, 0.f})), 4) << "the sky on either side";
    EXPECT_GT(sky.b, 200);
    EXPECT_GT(sky.r, 150) << "the sky, not a quad";
}

// A closed mesh is drawn without the triangles turned from the camera, so
// wherever it is seen from outside it must still hide what is in it:
// mirrored or not, its winding as built or not. Seen from inside it, or
// cut open by the near plane, its inside shows as before.
TEST_F(RenderScene, ASolidHidesItsInsideFromOutsideAndShowsItFromWithin) {
    struct Case {
        const char* name;
        Vec3 scale;
        float cameraZ;
        Vec3 probe;  // a point on the red solid's far side or on its near face
        bool blueAtTheMiddle;
    };
    const Case cases[] = {
        {"outside", Vec3(3.f), -10.f, {1.2f, 1.2f, -1.5f}, false},
        {"outside, mirrored", {-3.f, 3.f, 3.f}, -10.f, {1.2f, 1.2f, -1.5f}, false},
        {"outside, the cylinder", {3.f, 1.5f, 3.f}, -10.f, {0.f, 1.3f, -1.3f}, false},
        {"inside", Vec3(40.f), -10.f, {6.f, 6.f, 20.f}, true},
        {"cut open by the near plane", Vec3(4.f), -2.1f, {1.6f, 1.6f, 2.f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->transform().SetPosition({0.f, 0.f, c.cameraZ});
        const bool round = std::string(c.name).find("cylinder") != std::string::npos;
        SceneObject* solid = Primitives::CreatePrimitive(round ? PrimitiveType::Cylinder : PrimitiveType::Cube, "Solid");
        solid->transform().SetLocalScale(c.scale);
        solid->GetComponent<MeshRenderer>()->SetSharedMaterial(Colored("Red", {0.9f, 0.1f, 0.1f, 1.f}));
        SceneObject* inner = Primitives::CreatePrimitive(PrimitiveType::Cube, "Inner");
        inner->GetComponent<MeshRenderer>()->SetSharedMaterial(Colored("Blue", {0.1f, 0.2f, 0.9f, 1.f}));
        const Texture& shot = *(shotHolder = Shoot());
        const Rgba8 middle = At(shot, {kWidth / 2.f, kHeight / 2.f});
        if (c.blueAtTheMiddle) {
            EXPECT_GT(middle.b, 150);
            EXPECT_LT(middle.r, 80);
        } else {
            EXPECT_GT(middle.r, 150) << "the solid's near side covers what is in it";
            EXPECT_LT(middle.b, 80);
        }
        const Rgba8 side = AtWorld(shot, c.probe);
        EXPECT_GT(side.r, 150) << "the solid, not the sky";
        EXPECT_LT(side.b, 80);
        Destroy(solid);
        Destroy(inner);
    }
}

// Meshes wholly outside the camera's view are not drawn; one that reaches
// into it from outside is, and shows its part.
TEST_F(RenderScene, OnlyMeshesReachingIntoTheViewAreDrawn) {
    struct Case {
        const char* name;
        Vec3 at;
        bool drawn;
    };
    const Case cases[] = {
        {"in the middle", {0.f, 0.f, 0.f}, true},
        {"behind the camera", {0.f, 0.f, -14.f}, false},
        {"far to the left", {-30.f, 0.f, 0.f}, false},
        {"far above", {0.f, 40.f, 0.f}, false},
        {"beyond the far plane", {0.f, 0.f, 5000.f}, false},
        {"across the right edge", {2.9f, 0.f, 0.f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* cube = Primitives::CreatePrimitive(PrimitiveType::Cube, c.name);
        cube->transform().SetPosition(c.at);
        cube->transform().SetLocalScale(Vec3(2.f));
        cube->GetComponent<MeshRenderer>()->SetSharedMaterial(Colored("Red", {0.9f, 0.1f, 0.1f, 1.f}));
        const Texture& shot = *(shotHolder = Shoot());
        EXPECT_EQ(Renderer()->renderer().meshesDrawn(), c.drawn ? 1 : 0);
        if (c.drawn) {
            const Vec3 s = camera->WorldToScreenPoint(c.at - Vec3(0.8f, 0.f, 0.f));
            const Rgba8 seen = At(shot, {std::min(s.x, kWidth - 2.f), s.y});
            EXPECT_GT(seen.r, 150);
            EXPECT_LT(seen.g, 90);
        }
        Destroy(cube);
    }
}

// A picture taken in bands joins into the frame drawn whole: world meshes, a
// clipped scroll view and text crossing the seam, and a part-run transition.
// The rasterizer's origin moves with each band, so a shaded colour may round
// one level apart on the odd pixel; a seam or a misplaced clip would differ
// in whole rows and rectangles.
TEST_F(RenderScene, BandedShotEqualsTheWholeFrame) {
    ASSERT_GT(kHeight, OffscreenRenderer::kBandRows);  // the shot has seams
    auto* cube = Primitives::CreatePrimitive(PrimitiveType::Cube, "Cube");
    cube->transform().SetPosition({0.f, 2.f, 0.f});
    cube->transform().SetEulerAngles({25.f, 40.f, 10.f});
    cube->transform().SetLocalScale(Vec3(2.5f));
    cube->GetComponent<MeshRenderer>()->SetSharedMaterial(Colored("Red", {0.95f, 0.2f, 0.2f, 1.f}));

    auto* canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    auto* viewObject = SceneObject::Create("Scroll", &canvasObject->transform());
    RectTransform* view = RectTransform::Ensure(viewObject);
    view->SetSizeDelta({500.f, 500.f});
    view->SetAnchoredPosition({0.f, 250.f});
    auto* scroll = viewObject->AddComponent<ScrollView>();
    // Partly transparent, so the blending of layers is compared across the seams too.
    Image* content = UiImage(&viewObject->transform(), "Content", {0.f, -300.f}, {400.f, 1200.f}, {0.1f, 0.2f, 0.9f, 0.7f});
    scroll->SetContent(content->rectTransform());
    auto* labelObject = SceneObject::Create("Label", &viewObject->transform());
    RectTransform::Ensure(labelObject)->SetSizeDelta({800.f, 300.f});
    auto* label = labelObject->AddComponent<Text>();
    label->SetFontSize(110);
    label->SetColor({0.1f, 0.1f, 0.1f, 1.f});
    label->SetText("Seam <b>free</b>");
    auto* effect = SceneObject::Create("Transition")->AddComponent<ScreenTransitionEffect>();
    effect->color = {0.1f, 0.05f, 0.2f, 1.f};
    // Part-run, so the transition's cells and the scene behind them are both in the picture.
    effect->SetFactor(0.3f);

    const Texture& banded = *(shotHolder = Shoot());
    UiRect v = view->ScreenRect();
    // The clip crosses a seam between bands.
    const int seam = (static_cast<int>(v.min.y) / OffscreenRenderer::kBandRows + 1) * OffscreenRenderer::kBandRows;
    // The seam is the first band boundary above the view's lower edge. With bands of 100 rows and
    // an edge at 250 it would be (2 + 1) * 100 = 300, and the view's top must lie beyond it for
    // the clip to be split.
    ASSERT_GT(v.max().y, seam);

    FrameRenderer& renderer = Renderer()->renderer();
    // Drawn in one piece with no engine frame since the banded shot, so both pictures show the
    // same state of the scene and any difference comes from the banding.
    renderer.Render(kWidth, kHeight, FrameRenderer::kNoResolve);
    Texture whole;
    FrameRenderer::ReadPixels(renderer.framebuffer(), kWidth, kHeight, whole);

    ASSERT_EQ(banded.width(), whole.width());
    ASSERT_EQ(banded.height(), whole.height());
    int differing = 0, worst = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            int d = Distance(banded.GetPixel(x, y), whole.GetPixel(x, y));
            differing += d > 0;
            worst = std::max(worst, d);
        }
    EXPECT_LE(worst, 2);
    // The limit is 230400 / 1000 = 230 pixels, fewer than the 360 in one row, so a single row that
    // differs throughout is enough to fail.
    EXPECT_LE(differing, kWidth * kHeight / 1000);
    // Each layer is in the picture, so the comparison means something.
    int red = 0, blue = 0, covered = 0;
    for (const Rgba8& p : banded.pixels()) {
        red += p.r > 180 && p.g < 90;
        // The panel is 0.7 opaque over the light background, so its red comes to about 0.7 * 0.1 +
        // 0.3 * 0.8 = 0.31, or 79 of 255. That is why the bound on red is as loose as 100.
        blue += p.b > 150 && p.r < 100;
        covered += Distance(p, ToRgba8(effect->color)) < 3;
    }
    EXPECT_GT(red, 1000);
    EXPECT_GT(blue, 1000);
    EXPECT_GT(covered, 1000);
}

// Merged scenery lets go of its arrays once uploaded; it still draws, frame
// after frame, and is still culled by the box it had.
TEST_F(RenderScene, AReleasedBatchStillDrawsAndCulls) {
    auto* root = SceneObject::Create("Scenery");
    Material* red = Colored("Red", {0.9f, 0.1f, 0.1f, 1.f});
    for (float x : {-1.5f, 1.5f}) {
        SceneObject* cube = Primitives::CreatePrimitive(PrimitiveType::Cube, "Part", &root->transform());
        cube->transform().SetPosition({x, 0.f, 0.f});
        cube->GetComponent<MeshRenderer>()->SetSharedMaterial(red);
    }
    ASSERT_EQ(StaticBatching::Combine(root, "Test/Scenery "), 2);
    Mesh* merged = root->transform().Find("Static Batch 1")->sceneObject()->GetComponent<MeshFilter>()->mesh.get();
    ASSERT_NE(merged, nullptr);
    ASSERT_FALSE(merged->positions.empty());
    int drawn = -1;  // the batch and the parts' blob shadows it keeps
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame == 0 ? "the upload's frame" : "a frame after it");
        const Texture& shot = *(shotHolder = Shoot());
        EXPECT_TRUE(merged->positions.empty() && merged->indices.empty()) << "the arrays are gone once uploaded";
        if (frame == 0) drawn = Renderer()->renderer().meshesDrawn();
        EXPECT_GT(drawn, 0);
        EXPECT_EQ(Renderer()->renderer().meshesDrawn(), drawn);
        for (float x : {-1.5f, 1.5f}) {
            const Rgba8 seen = AtWorld(shot, {x, 0.f, -0.5f});
            EXPECT_GT(seen.r, 150);
            EXPECT_LT(seen.g, 90);
        }
    }
    camera->transform().SetPosition({60.f, 0.f, -10.f});
    shotHolder = Shoot();
    EXPECT_EQ(Renderer()->renderer().meshesDrawn(), 0) << "out of view by the box it had";
}
