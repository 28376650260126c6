/*
 * Checks that a change to a row of boxes or a scrolled list is laid out in the next engine step,
 * and that a step without a change runs no layout. LayoutScene builds the canvas and lets it
 * settle; the tests then compare readings taken around a step, the screen places from Placement
 * and the running count from LayoutsRun. Forcing a layout afterwards must leave the places as they
 * were, which shows that the step's own layout was complete.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/object/lifetime.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_view.h"
#include "ui_fixture.h"

namespace {

constexpr float kDt = 1.f / 60.f;

// A row of three boxes in a panel, and a scroll view on a tall list, on a
// reference-size canvas: the layouts a frame may have to redo.
struct LayoutScene {
    LayoutScene() {
        panel = RectTransform::Ensure(SceneObject::Create("Panel", &canvas->transform()));
        panel->SetSizeDelta({800, 300});
        auto* rowObject = SceneObject::Create("Row", &panel->transform());
        rowRect = RectTransform::Ensure(rowObject);
        rowRect->SetAnchors({0, 0}, {1, 1});  // follows the panel's size
        rowRect->SetSizeDelta({0, 0});
        row = rowObject->AddComponent<HorizontalLayoutGroup>();
        row->SetChildAlignment(TextAnchor::MiddleLeft);
        row->SetSpacing(10);
        // Three widths, so a new order shows as new places.
        for (const char* name : {"A", "B", "C"}) boxes.push_back(Box(name, 100.f + 20.f * boxes.size()));

        auto* view = RectTransform::Ensure(SceneObject::Create("Scroll", &canvas->transform()));
        view->SetSizeDelta({400, 400});
        view->SetAnchoredPosition({0, -600});
        scroll = view->sceneObject()->AddComponent<ScrollView>();
        content = RectTransform::Ensure(SceneObject::Create("Content", &view->transform()));
        // Anchors and pivot both sit at the top centre, so the list hangs from the top of the
        // 400-high view; at 1000 high it has 600 to scroll.
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({400, 1000});
        scroll->SetContent(content);
        // Two frames let the first layout settle, so that the count read next can stay still over
        // a quiet step.
        engine.RunFrames(2, kDt);
    }
    // One case sets the screen to 540 by 960, and that static size would outlive the scene.
    ~LayoutScene() { Screen::ResetSize(); }

    RectTransform* Box(const std::string& name, float width = 100.f) {
        auto* rt = RectTransform::Ensure(SceneObject::Create(name, &rowRect->transform()));
        rt->SetSizeDelta({width, 50});
        return rt;
    }

    // Where every box and the list are on screen.
    std::vector<Vec2> Placement() const {
        // Boxes come in sibling order with the list last. An inactive or doomed box is left out,
        // so losing one also shows as a shorter vector: four entries become three.
        std::vector<Vec2> out;
        for (Transform* c : rowRect->transform().children())
            if (c->sceneObject()->activeSelf() && !c->sceneObject()->destroyRequested())
                out.push_back(c->sceneObject()->GetComponent<RectTransform>()->ScreenRect().min);
        out.push_back(content->ScreenRect().min);
        return out;
    }

    uint64_t LayoutsRun() const { return UiEventSystem::Find()->layoutsRun(); }

    // Declared before the canvas, because members are initialized in order and the canvas
    // initializer already creates a scene object.
    Engine engine;
    Canvas* canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    RectTransform* panel = nullptr;
    RectTransform* rowRect = nullptr;
    HorizontalLayoutGroup* row = nullptr;
    std::vector<RectTransform*> boxes;
    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
};

// After a quiet frame, each kind of change is laid out on the frame it
// happens: what the frame shows is what a layout from scratch gives.
TEST(LayoutChange, EachKindOfChangeIsLaidOutOnTheNextFrameAndAQuietFrameLaysOutNothing) {
    struct Case {
        const char* name;
        std::function<void(LayoutScene&)> change;
        // False only skips the check for a difference; it does not demand that the places stay
        // equal.
        bool moves;  // whether the change shows as a new placement
    };
    const Case cases[] = {
        {"a child's size", [](LayoutScene& t) { t.boxes[0]->SetSizeDelta({200, 50}); }, true},
        {"a child's pivot", [](LayoutScene& t) { t.boxes[1]->SetPivot({0, 0}); }, false},
        {"a child's anchors", [](LayoutScene& t) { t.boxes[1]->SetAnchors({0, 0}, {0.25f, 0}); }, true},
        {"the panel above the group resized", [](LayoutScene& t) { t.panel->SetSizeDelta({400, 300}); }, true},
        {"the group's spacing", [](LayoutScene& t) { t.row->SetSpacing(40); }, true},
        {"the group's alignment", [](LayoutScene& t) { t.row->SetChildAlignment(TextAnchor::UpperCenter); }, true},
        {"a child added", [](LayoutScene& t) { t.Box("D"); }, true},
        {"a child destroyed", [](LayoutScene& t) { Destroy(t.boxes[0]->sceneObject()); }, true},
        {"a child deactivated", [](LayoutScene& t) { t.boxes[0]->sceneObject()->SetActive(false); }, true},
        {"a child moved to the front", [](LayoutScene& t) { t.boxes[2]->transform().SetSiblingIndex(0); }, true},
        {"a child moved away by hand",
         [](LayoutScene& t) { t.boxes[1]->SetAnchoredPosition(t.boxes[1]->anchoredPosition() + Vec2(0, 90)); },
         false},
        {"a child moved by a tween",
         [](LayoutScene& t) {
             // The tween lasts 0.1 s, six frames, so it is still running after the single step
             // checked below.
             TweenLocalMove(t.boxes[2]->transform(), t.boxes[2]->transform().localPosition() + Vec3(0, 80, 0), 0.1f);
         },
         false},
        {"the list tweened past its top",
         [](LayoutScene& t) {
             // At 0.01 s the tween is shorter than one 1/60 s frame, so a single step covers its
             // whole length.
             TweenLocalMove(t.content->transform(), t.content->transform().localPosition() - Vec3(0, 300, 0), 0.01f);
         },
         false},
        {"the list made shorter than its window", [](LayoutScene& t) { t.content->SetSizeDelta({400, 300}); }, true},
        {"the screen resized", [](LayoutScene&) { Screen::SetSize(540, 960); }, true},
        {"the group moved under the smaller scroll view",
         [](LayoutScene& t) { t.rowRect->transform().SetParent(t.content->transform().parent(), false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutScene t;
        const std::vector<Vec2> before = t.Placement();
        const uint64_t settled = t.LayoutsRun();
        t.engine.Step(kDt);
        EXPECT_EQ(t.LayoutsRun(), settled) << "a quiet frame lays nothing out";
        EXPECT_EQ(t.Placement(), before);

        c.change(t);
        t.engine.Step(kDt);
        EXPECT_GT(t.LayoutsRun(), settled) << "the change is laid out";
        const std::vector<Vec2> shown = t.Placement();
        if (c.moves) { EXPECT_NE(shown, before); }
        // Laying everything out from scratch changes nothing on screen.
        t.row->SetDirty();
        // Called directly instead of stepping the engine, since a step would also move a running
        // tween on.
        t.row->Arrange();
        t.scroll->Clamp();
        EXPECT_EQ(t.Placement(), shown);

        const uint64_t after = t.LayoutsRun();
        // Twelve frames are 0.2 s, twice the longest tween above.
        t.engine.RunFrames(12, kDt);  // tweens end, the destroyed box goes
        const uint64_t ended = t.LayoutsRun();
        t.engine.Step(kDt);
        EXPECT_EQ(t.LayoutsRun(), ended) << "quiet again";
        // Equal when the change needed no further layout, greater when a tween kept moving
        // something.
        EXPECT_GE(ended, after);
    }
}

// A change under a disabled canvas waits; it is laid out once the canvas is
// enabled again.
TEST(LayoutChange, AGroupIsLaidOutOnlyUnderAnEnabledRootCanvas) {
    LayoutScene t;
    t.canvas->SetEnabled(false);
    t.row->SetSpacing(60);
    // Read after the spacing was set, so equal places after the step show that the new spacing is
    // still waiting.
    const std::vector<Vec2> before = t.Placement();
    t.engine.Step(kDt);
    EXPECT_EQ(t.Placement(), before);
    t.canvas->SetEnabled(true);
    t.engine.Step(kDt);
    const std::vector<Vec2> shown = t.Placement();
    EXPECT_NE(shown, before);
    // Box A is 100 wide and the spacing is 60, so B's left edge lies 160 from A's; the tolerance
    // absorbs float rounding.
    EXPECT_NEAR(shown[1].x - shown[0].x, 100 + 60, 1e-3f);
}

}  // namespace
