#include "stencil_test_scene.h"

#include "game/ui/paint_item.h"
#include "platform/haptics/haptics.h"
#include "platform/log/log.h"
#include "platform/object/lifetime.h"
#include "platform/paint/mask_layer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

// Choosing puts a see-through copy of the template under the tool; the
// template itself stays as it was, and records of other kinds do nothing.
TEST_F(StencilScene, ChoosingPlacesASeeThroughCopy) {
    const Item::PaintItem::PaintItemDTO colour(&item->transform(), Color::Red());
    stencil->SetStencil(&colour);
    stencil->SetStencil(nullptr);
    EXPECT_EQ(stencil->CurrentStencil(), nullptr);

    Choose(stencilTemplate);
    Transform* current = stencil->CurrentStencil();
    ASSERT_NE(current, nullptr);
    EXPECT_NE(current->sceneObject(), stencilTemplate);
    EXPECT_EQ(current->parent(), &stencil->transform());
    EXPECT_TRUE(current->sceneObject()->activeInHierarchy());
    EXPECT_EQ(stencil->_stencilData.get(), current->sceneObject()->GetComponent<StencilData>());
    EXPECT_EQ(MaterialColor(current), kSeeThrough);
    EXPECT_FALSE(stencilTemplate->activeSelf()) << "the template stays out of the scene";
    EXPECT_TRUE(Child(current, "Buttons", "Apply Button")->activeInHierarchy());
    EXPECT_FALSE(Child(current, "ApplyedButtons", "Cancel Button")->activeInHierarchy());

    // A second choice replaces the first.
    Choose(stencilTemplate);
    engine.Step(kDt);
    EXPECT_NE(stencil->CurrentStencil(), current);
    EXPECT_EQ(stencil->transform().children().size(), 1u);
}

// The stencil follows the drag at half the drag delta and never leaves the
// rectangle of its borders, whatever the drag.
TEST_F(StencilScene, MovesWithTheDragInsideItsBorders) {
    Choose(stencilTemplate);
    Transform* current = stencil->CurrentStencil();
    // 30 px a frame at 60 fps is a delta of 0.5 a frame: 0.25 world units.
    Drag({540, 960}, {30, 0}, 2);
    EXPECT_NEAR(current->position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(current->position().y, 0.f, 1e-4f);
    EXPECT_FLOAT_EQ(current->position().z, kStencilZ);

    struct Case { Vec2 perFrame; Vec2 end; };
    for (auto c : {Case{{40, 0}, {1.f, 0}}, Case{{-40, 0}, {-1.f, 0}}, Case{{0, 40}, {0, 1.5f}},
                   Case{{0, -40}, {0, -1.5f}}, Case{{-40, 40}, {-1.f, 1.5f}}}) {
        SCOPED_TRACE(testing::Message() << c.perFrame.x << "," << c.perFrame.y);
        current->SetPosition({0, 0, kStencilZ});
        Drag({540, 960}, c.perFrame, 20);
        EXPECT_NEAR(current->position().x, c.end.x, 1e-5f);
        EXPECT_NEAR(current->position().y, c.end.y, 1e-5f);
        EXPECT_FLOAT_EQ(current->position().z, kStencilZ);
    }
}

// A drag that starts on a UI control is no press for the tools.
TEST_F(StencilScene, ADragFromAControlDoesNotMoveIt) {
    auto* canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    auto* control = SceneObject::Create("Control", &canvas->transform());
    control->AddComponent<Image>()->rectTransform()->SetSizeDelta({300, 300});
    control->AddComponent<Button>();
    Choose(stencilTemplate);
    Drag({540, 960}, {20, 0}, 10);
    EXPECT_NEAR(stencil->CurrentStencil()->position().x, 0.f, 1e-6f);
}

// Tapping the apply button presses the stencil on where it lies: opaque, a
// child of the holder, its placing buttons swapped for its pressed ones.
TEST_F(StencilScene, ApplyButtonPressesTheStencilOn) {
    Choose(stencilTemplate);
    Transform* current = stencil->CurrentStencil();
    current->SetPosition({0.5f, -0.5f, kStencilZ});
    Haptics::ClearPlayed();
    TapAt(ScreenOf(Child(current, "Buttons", "Apply Button")));

    EXPECT_EQ(stencil->CurrentStencil(), nullptr);
    EXPECT_TRUE(holder->activeSelf());
    ASSERT_EQ(holder->transform().children().size(), 1u);
    EXPECT_EQ(holder->transform().children().front(), current);
    EXPECT_NEAR(glm::distance(current->position(), Vec3(0.5f, -0.5f, kStencilZ)), 0.f, 1e-5f)
        << "keeps its world placement";
    EXPECT_EQ(MaterialColor(current), Color(1, 1, 1, 1));
    EXPECT_FALSE(Child(current, "Buttons", "Apply Button")->activeInHierarchy());
    EXPECT_TRUE(Child(current, "ApplyedButtons", "Cancel Button")->activeInHierarchy());
    EXPECT_EQ(Haptics::PlayedNames(), std::vector<std::string>{"Selection"});

    // Pressed, it no longer follows the drag.
    Drag({540, 960}, {30, 0}, 4);
    EXPECT_NEAR(current->position().x, 0.5f, 1e-5f);
}

// Pressing draws the stencil's mask into the wall's layer where it lies, in
// the frame it is pressed: the next stroke has nothing left to draw.
TEST_F(StencilScene, PressingDrawsItsMaskIntoTheWallAtOnce) {
    const MaskLayer* layer = paintable->MaskLayerFor({0.f, 0.f, 1.f});
    ASSERT_NE(layer, nullptr);
    Choose(stencilTemplate);
    Transform* current = stencil->CurrentStencil();
    current->SetPosition({0.5f, -0.5f, kStencilZ});
    const uint64_t before = layer->draws();
    stencil->Apply();
    EXPECT_EQ(layer->draws(), before + 1);
    EXPECT_GT(layer->ShadowedCount(), 0u);
}

// The placing cancel button throws the stencil away; the pressed one's
// cancel button takes it off the holder.
TEST_F(StencilScene, CancelButtonsRemoveTheStencil) {
    Choose(stencilTemplate);
    Ref<Transform> first(stencil->CurrentStencil());
    TapAt(ScreenOf(Child(first.get(), "Buttons", "Cancel Button")));
    EXPECT_EQ(stencil->CurrentStencil(), nullptr);
    EXPECT_FALSE(first) << "destroyed";

    Choose(stencilTemplate);
    Ref<Transform> second(stencil->CurrentStencil());
    stencil->Apply();
    TapAt(ScreenOf(Child(second.get(), "ApplyedButtons", "Cancel Button")));
    EXPECT_FALSE(second);
    EXPECT_TRUE(holder->transform().children().empty());
}

// Only a tap takes a pressed stencil off: a finger that lifts over its
// cancel button at the end of a brush stroke, or goes down on the button and
// slides away, leaves it pressed (a brush still touching the wall as it rises
// would otherwise paint the spot it kept clean).
TEST_F(StencilScene, OnlyATapOnItsCancelButtonTakesThePressedStencilOff) {
    Choose(stencilTemplate);
    Ref<Transform> pressed(stencil->CurrentStencil());
    stencil->Apply();
    const Vec2 cancel = ScreenOf(Child(pressed.get(), "ApplyedButtons", "Cancel Button"));
    const Vec2 away(100, 100);
    Drag(away, (cancel - away) / 8.f, 8);
    EXPECT_TRUE(pressed) << "a drag that ends on the button";
    Drag(cancel, (away - cancel) / 8.f, 8);
    EXPECT_TRUE(pressed) << "a drag that starts on the button";
    ASSERT_EQ(holder->transform().children().size(), 1u);
    TapAt(cancel);
    EXPECT_FALSE(pressed) << "a tap on the button";
    EXPECT_TRUE(holder->transform().children().empty());
}

// A release over empty space, or over a button on another layer, changes nothing.
TEST_F(StencilScene, ReleasesAwayFromItsButtonsChangeNothing) {
    auto* stray = MakeButton("Apply Button", nullptr, {-1.5f, 1.5f, -0.1f}, 0);
    Choose(stencilTemplate);
    Transform* current = stencil->CurrentStencil();
    for (Vec2 at : {Vec2(100, 100), ScreenOf(stray)}) {
        TapAt(at);
        EXPECT_EQ(stencil->CurrentStencil(), current);
        EXPECT_TRUE(holder->transform().children().empty());
    }
    stencil->Apply();
    for (Vec2 at : {Vec2(100, 100), ScreenOf(stray)}) {
        TapAt(at);
        EXPECT_EQ(holder->transform().children().size(), 1u);
    }
}

// Choosing a new stencil while one is pressed takes the pressed one off at once.
TEST_F(StencilScene, ChoosingAgainRemovesThePressedStencilAtOnce) {
    Choose(stencilTemplate);
    Ref<Transform> pressed(stencil->CurrentStencil());
    stencil->Apply();
    Choose(stencilTemplate);
    EXPECT_TRUE(holder->transform().children().empty());
    EXPECT_FALSE(pressed->sceneObject()->activeInHierarchy()) << "masks nothing from now on";
    engine.Step(kDt);
    EXPECT_FALSE(pressed);
    EXPECT_NE(stencil->CurrentStencil(), nullptr);
}

// Done slides the pressed stencil 10 to the left over a second, then it is
// gone; with nothing pressed it does nothing.
TEST_F(StencilScene, DoneSlidesThePressedStencilOff) {
    doneButton->onClick.Invoke();
    engine.RunFrames(70, kDt);
    EXPECT_TRUE(holder->transform().children().empty());

    Choose(stencilTemplate);
    Ref<Transform> pressed(stencil->CurrentStencil());
    pressed->SetPosition({0.5f, 0, kStencilZ});
    stencil->Apply();
    doneButton->onClick.Invoke();
    engine.RunFrames(30, kDt);
    ASSERT_TRUE(pressed);
    EXPECT_LT(pressed->position().x, 0.f);
    EXPECT_GT(pressed->position().x, -9.5f);
    engine.RunFrames(35, kDt);
    EXPECT_FALSE(pressed) << "destroyed when the move completes";
}

// Leaving the mode throws away the stencil being placed; a pressed one stays.
TEST_F(StencilScene, LeavingTheModeKeepsOnlyThePressedStencil) {
    Choose(stencilTemplate);
    Ref<Transform> placing(stencil->CurrentStencil());
    stencil->sceneObject()->SetActive(false);
    engine.Step(kDt);
    EXPECT_FALSE(placing);
    EXPECT_EQ(stencil->CurrentStencil(), nullptr);

    stencil->sceneObject()->SetActive(true);
    Choose(stencilTemplate);
    Ref<Transform> pressed(stencil->CurrentStencil());
    stencil->Apply();
    stencil->sceneObject()->SetActive(false);
    engine.Step(kDt);
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(pressed->sceneObject()->activeInHierarchy());
    EXPECT_EQ(pressed->parent(), &holder->transform());
}

// With the mask camera on, a pressed stencil keeps the paint off the wall
// behind it and takes that paint on its own texture; what it kept clean stays
// clean after it is gone. Without the mask camera it keeps nothing off.
TEST_F(StencilScene, APressedStencilKeepsThePaintItStops) {
    Choose(stencilTemplate);
    Transform* pressed = stencil->CurrentStencil();
    pressed->SetPosition({0.5f, 0.5f, kStencilZ});
    stencil->Apply();
    auto* own = pressed->sceneObject()->GetComponent<PaintableTexture>();

    PaintOver();
    EXPECT_EQ(TexelAt(0.5f, 0.5f), kWhite) << "behind the stencil";
    EXPECT_EQ(TexelAt(0.2f, 0.2f), kWhite);
    EXPECT_EQ(TexelAt(0.8f, 0.8f), kWhite);
    EXPECT_EQ(TexelAt(-0.5f, -0.5f), kRed) << "beside the stencil";
    EXPECT_EQ(TexelAt(0.5f, -0.3f), kRed) << "just below it";
    EXPECT_EQ(own->texture()->GetPixel(16, 16), kRed) << "the stencil took the paint";
    EXPECT_EQ(own->texture()->GetPixel(2, 29), kRed);

    doneButton->onClick.Invoke();
    engine.RunFrames(70, kDt);
    EXPECT_TRUE(holder->transform().children().empty());
    EXPECT_EQ(TexelAt(0.5f, 0.5f), kWhite) << "the shape stays on the wall";

    // The same stencil with the mask camera off lets the paint through.
    maskCamera->SetActive(false);
    Choose(stencilTemplate);
    stencil->CurrentStencil()->SetPosition({0.5f, 0.5f, kStencilZ});
    stencil->Apply();
    PaintOver();
    EXPECT_EQ(TexelAt(0.5f, 0.5f), kRed);
}

// The template's own buttons: Apply raises its event and writes "APPLY" to
// the error log; Cancel raises its event.
TEST(StencilDataTest, ApplyAndCancelRaiseTheirEvents) {
    Engine engine;
    auto* data = SceneObject::Create("Stencil")->AddComponent<StencilData>();
    int applied = 0, cancelled = 0;
    data->OnClickApplyButton.Add([&] { ++applied; });
    data->OnClickCancelButton.Add([&] { ++cancelled; });
    LogCapture log;
    data->Apply();
    data->Cancel();
    data->Cancel();
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(cancelled, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "APPLY"));
}
