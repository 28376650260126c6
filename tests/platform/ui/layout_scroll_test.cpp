/*
 * Checks the screen rectangles that layout groups and scroll views produce, against numbers worked
 * out from sizes, spacing and padding. Changes to a group take effect at the next engine step, so
 * tests step before they read a rectangle. The scroll tests share a fixture whose drag helper
 * plays a whole gesture through the input script. Screen y grows upwards, which is why rows are
 * measured down from 1060 and a drag to a higher y reveals lower content.
 */
#include "ui_fixture.h"

#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_view.h"

namespace {
RectTransform* Child(Transform& parent, const char* name, Vec2 size) {
    auto* rt = SceneObject::Create(name, &parent)->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    return rt;
}
}  // namespace

// A 600 x 200 group centred on the reference screen spans x 240..840, y 860..1060.
TEST_F(UiTest, HorizontalLayoutPlacesActiveChildrenInARow) {
    auto* groupObject = SceneObject::Create("Row", &canvas->transform());
    RectTransform::Ensure(groupObject)->SetSizeDelta({600, 200});
    auto* row = groupObject->AddComponent<HorizontalLayoutGroup>();
    // The first number insets the row from the left, 240 + 10 = 250, and the third from the top,
    // 1060 - 20 = 1040.
    row->SetPadding({10, 0, 20, 0});
    row->SetSpacing(15);
    auto* a = Child(groupObject->transform(), "A", {100, 50});
    // Would push B 515 further right if inactive children took up room.
    auto* hidden = Child(groupObject->transform(), "Hidden", {500, 50});
    hidden->sceneObject()->SetActive(false);
    auto* b = Child(groupObject->transform(), "B", {150, 80});
    engine.Step(kDt);
    EXPECT_EQ(a->ScreenRect().min, Vec2(250, 1060 - 20 - 50));
    EXPECT_EQ(b->ScreenRect().min, Vec2(250 + 100 + 15, 1060 - 20 - 80));

    row->SetChildAlignment(TextAnchor::MiddleCenter);
    engine.Step(kDt);
    // Inner width 590, line 265 wide: starts (590 - 265) / 2 in from the padding.
    EXPECT_NEAR(a->ScreenRect().min.x, 250 + 162.5f, 1e-3f);
    EXPECT_NEAR(a->ScreenRect().center().y, (860 + 1060 - 20) / 2.f, 1e-3f);
}

TEST_F(UiTest, VerticalLayoutRunsTopDownAndADisabledGroupLetsChildrenMove) {
    auto* groupObject = SceneObject::Create("Column", &canvas->transform());
    RectTransform::Ensure(groupObject)->SetSizeDelta({600, 200});
    auto* column = groupObject->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(10);
    auto* a = Child(groupObject->transform(), "A", {100, 50});
    auto* b = Child(groupObject->transform(), "B", {100, 40});
    // A corner pivot on B shows that the group places the rectangle itself, whatever point its
    // position refers to.
    b->SetPivot({0, 0});
    engine.Step(kDt);
    EXPECT_EQ(a->ScreenRect().min, Vec2(240, 1060 - 50));
    EXPECT_EQ(b->ScreenRect().min, Vec2(240, 1060 - 50 - 10 - 40));

    column->SetEnabled(false);
    Transform& t = a->transform();
    t.SetLocalPosition(t.localPosition() + Vec3(0, 30, 0));
    engine.Step(kDt);
    // The bottom edge was at 1010, and 30 more makes 1040.
    EXPECT_EQ(a->ScreenRect().min, Vec2(240, 1060 - 20)) << "moved by hand stays";
    // Enabling alone has to bring the layout back, as nothing else changes before the step.
    column->SetEnabled(true);
    engine.Step(kDt);
    EXPECT_EQ(a->ScreenRect().min, Vec2(240, 1060 - 50)) << "laid out again";
}

class ScrollViewTest : public UiTest {
protected:
    void SetUp() override {
        // A 400 x 400 window (y 760..1160) on a 400 x 1000 list hung from its top.
        Image* view = MakeImage("Scroll", {0, 0}, {400, 400});
        scroll = view->sceneObject()->AddComponent<ScrollView>();
        content = SceneObject::Create("Content", &view->transform())->AddComponent<RectTransform>();
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({400, 1000});
        scroll->SetContent(content);
        engine.Step(kDt);
    }
    // Presses on frame 0, moves over five frames from frame 1 and releases on frame 6, so seven
    // frames play it through to the end.
    void Drag(Vec2 from, Vec2 to) {
        script.QueueDown(from);
        script.QueueMovePath(from, to, 5, 1);
        script.QueueUp(6);
        engine.RunFrames(7, kDt);
    }
    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollViewTest, DragMovesTheContentWithinTheViewport) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-4f) << "starts at the top";
    // The content follows the full 200 of pointer travel. It can scroll 1000 - 400 = 600, so the
    // normalized position falls from 1 to 1 - 200 / 600, about 0.667.
    Drag(Px({0, -100}), Px({0, 100}));
    EXPECT_NEAR(content->ScreenRect().max().y, 1160 + 200, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f - 200.f / 600.f, 1e-4f);
    EXPECT_NEAR(content->ScreenRect().min.x, 340, 1e-3f) << "horizontal scrolling is off";
    // Asks for 1150 when only 400 of travel is left, so the clamp decides where the list ends.
    Drag(Px({0, -150}), Px({0, 1000}));
    EXPECT_NEAR(content->ScreenRect().min.y, 760, 1e-3f) << "the bottom edge stops at the viewport's";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    // Half of the 600 of travel puts the top edge 300 above the window.
    EXPECT_NEAR(content->ScreenRect().max().y, 1160 + 300, 1e-3f);
}

TEST_F(ScrollViewTest, ADisabledScrollViewDoesNotScroll) {
    scroll->SetEnabled(false);
    Drag(Px({0, -100}), Px({0, 100}));
    EXPECT_NEAR(content->ScreenRect().max().y, 1160, 1e-3f);
}

TEST_F(ScrollViewTest, DraggingOverAButtonScrollsInsteadOfClicking) {
    int clicks = 0;
    auto* row = MakeImage("Row", {0, -50}, {400, 100}, &content->transform());
    row->sceneObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Vec2 rowCenter = row->rectTransform()->ScreenRect().center();
    // The row moves up with the pointer, so the release still lands on the button; the drag itself
    // is what has to cancel the click.
    Drag(rowCenter, rowCenter + Vec2(0, 100));
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->ScreenRect().max().y, 1160 + 100, 1e-3f);
    // The centre is read again because the drag moved the row up by 100.
    Tap(row->rectTransform()->ScreenRect().center());
    EXPECT_EQ(clicks, 1) << "a tap without a drag still clicks";
}
