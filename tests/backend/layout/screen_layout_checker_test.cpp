/*
 * Builds small screens under one Canvas and checks the messages CheckScreenLayout gives for them.
 * Box places a bare rectangle, Label and Picture put a text or an image on one, and Problems steps
 * the engine and returns the messages as one string. A test therefore adds its elements first and
 * calls Problems last. Tests for a collision search that string for one message, while tests for
 * an accepted layout need it to be empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "backend/font_atlas.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"
#include "screen_layout.h"

// The layout check itself: it sees each kind of collision it is there to
// find, and leaves alone what a player does not see.

namespace {

class LayoutChecker : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so nothing is measured with a
        // font that did not load.
        ASSERT_TRUE(font.Load(FontAtlas::DefaultPath(), error)) << error;
        ASSERT_TRUE(display.Load(FontAtlas::DisplayPath(), error)) << error << " (install fonts-comfortaa)";
        Screen::SetSize(1080, 1920);
        canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    }
    void TearDown() override { Screen::ResetSize(); }

    // Without a parent the box goes directly on the canvas. Positions are taken from the middle,
    // so x = 0 is the centre of the screen and 540 its right edge.
    RectTransform* Box(const std::string& name, Vec2 centre, Vec2 size, Transform* parent = nullptr) {
        auto* o = SceneObject::Create(name, parent ? parent : &canvas->transform());
        auto* rect = RectTransform::Ensure(o);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(centre);
        return rect;
    }
    Text* Label(const std::string& name, Vec2 centre, Vec2 size, const std::string& text, Transform* parent = nullptr) {
        auto* label = Box(name, centre, size, parent)->sceneObject()->AddComponent<Text>();
        label->SetText(text);
        label->SetFontSize(60);
        return label;
    }
    Image* Picture(const std::string& name, Vec2 centre, Vec2 size) {
        auto* image = Box(name, centre, size)->sceneObject()->AddComponent<Image>();
        // The checker takes an image as a cover from an alpha of 0.9 up, so the pictures are made
        // fully opaque.
        image->SetColor(Color(1.f, 1.f, 1.f, 1.f));
        return image;
    }
    std::string Problems() {
        engine.Step(1.f / 60);
        std::string all;
        // Problems marked as moving are included like the others.
        for (const LayoutProblem& p : CheckScreenLayout(font, display, 1080, 1920).problems) all += p.text + "\n";
        return all;
    }

    Engine engine;
    FontAtlas font;
    FontAtlas display;
    Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(LayoutChecker, ApartAndInsideTheirBoxesIsClean) {
    Label("Title", {0.f, 800.f}, {600.f, 100.f}, "Level 1");
    Label("Hint", {0.f, 0.f}, {600.f, 100.f}, "Tap to play");
    EXPECT_EQ(Problems(), "");
}

TEST_F(LayoutChecker, FindsTextOverText) {
    Label("Title", {0.f, 800.f}, {600.f, 100.f}, "Level 1");
    // The centres are 10 apart, far less than the height of the letters. The text created first is
    // named first in the message.
    Label("Feedback", {0.f, 790.f}, {600.f, 100.f}, "Great!");
    EXPECT_NE(Problems().find("Canvas/Title overlaps Canvas/Feedback"), std::string::npos);
}

TEST_F(LayoutChecker, FindsTextClippedByItsBox) {
    Label("Long", {0.f, 0.f}, {120.f, 100.f}, "Supercalifragilistic");
    EXPECT_NE(Problems().find("Canvas/Long is clipped"), std::string::npos);
}

TEST_F(LayoutChecker, FindsWhatLeavesTheScreen) {
    // The box reaches 520 + 150 = 670 from the middle, past the edge at 540. For a text the
    // letters count, not the box, so they have to cross the edge themselves.
    Label("Edge", {520.f, 0.f}, {300.f, 100.f}, "Try again!");
    EXPECT_NE(Problems().find("Canvas/Edge leaves the screen"), std::string::npos);
}

TEST_F(LayoutChecker, FindsARowOverALabel) {
    Label("Row Nine", {0.f, 0.f}, {600.f, 100.f}, "9 Drip");
    // Created after the label, so it is drawn over it. Its 700 x 110 = 77000 square pixels are too
    // few for a panel, which makes this a collision.
    Picture("Me Row", {0.f, 10.f}, {700.f, 110.f});
    EXPECT_NE(Problems().find("Canvas/Row Nine is covered by Canvas/Me Row"), std::string::npos);
}

TEST_F(LayoutChecker, APanelOverAScreenHidesItByDesign) {
    Label("Under", {0.f, 0.f}, {600.f, 100.f}, "Level 1");
    // 900 x 1300 = 1170000 square pixels is well over a fifth of the screen, and the label lies
    // wholly inside.
    Picture("Panel", {0.f, 0.f}, {900.f, 1300.f});  // a panel over the screen below hides it
    EXPECT_EQ(Problems(), "");
}

TEST_F(LayoutChecker, FindsButtonsOnButtonsAndTextOnAnotherButton) {
    auto* start = Picture("Start", {0.f, -500.f}, {520.f, 160.f})->sceneObject()->AddComponent<Button>();
    // Start spans x -260..260 and y -580..-420, Done x 125..275 and y -610..-510, so they share
    // 135 x 70 pixels, far over the tolerance of 4.
    auto* done = Picture("Done", {200.f, -560.f}, {150.f, 100.f})->sceneObject()->AddComponent<Button>();
    (void)start;
    (void)done;
    Label("Start Label", {0.f, 0.f}, {520.f, 160.f}, "Start", &start->transform());  // its own caption: fine
    const std::string problems = Problems();
    EXPECT_NE(problems.find("Canvas/Start overlaps button Canvas/Done"), std::string::npos) << problems;
    EXPECT_EQ(problems.find("Start Label overlaps Canvas/Start"), std::string::npos) << problems;
}
