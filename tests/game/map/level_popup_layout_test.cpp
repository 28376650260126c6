/*
 * Opens the real level popup at four portrait screen sizes and checks its geometry in screen
 * pixels. A pass sets the screen size first, then builds a canvas with the popup under it, makes a
 * level with three items, and raises LevelLoader::OnEnteredZone as a zone would. After half a
 * second of running, the rectangles of the card, its controls, the tutorial hand and the texts are
 * compared with one another.
 */
#include "game/map/level_popup_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/level_title.h"
#include "game/level/prefs.h"
#include "game/map/level_popup_controller.h"
#include "map_test_scene.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

// Half a pixel of slack on each side absorbs rounding from the canvas scale: against an outer edge
// at 0, an inner edge at -0.4 still counts as inside and one at -0.6 does not.
bool Inside(const UiRect& inner, const UiRect& outer) {
    constexpr float e = 0.5f;
    return inner.min.x >= outer.min.x - e && inner.min.y >= outer.min.y - e && inner.max().x <= outer.max().x + e &&
           inner.max().y <= outer.max().y + e;
}
class LevelPopupLayout : public MapTestScene {
protected:
    // The screen size is static state set by the test, so without the reset a later test would lay
    // its scene out at the last size tried here.
    void TearDown() override { Screen::ResetSize(); }
};

// On every screen the game supports the open popup stays on screen, its
// controls stay on the card and clear of one another, and its captions fit
// their boxes (judged at a generous 0.6 of the font size per character).
TEST_F(LevelPopupLayout, ThePopupsControlsNeverCollideOnAnyScreen) {
    struct Size {
        int w, h;
    };
    for (auto size : {Size{540, 960}, Size{720, 1600}, Size{1080, 1920}, Size{1200, 1920}}) {
        SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
        Screen::SetSize(size.w, size.h);
        Prefs::SetPopupTutorial(0);  // each size opens a player's first popup, hand shown
        Engine local;
        auto* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        LevelPopupController* popup = BuildLevelPopup(&canvas->transform(), SceneObject::Create("Map UI"));
        auto items = InventoryDataList{};
        for (int i = 0; i < 3; ++i) {
            auto c = std::make_shared<InventoryColorData>();
            c->name = "C" + std::to_string(i);
            items.push_back(c);
        }
        LevelSettings* level = MakeLevel("Kitchen", 99999, items);
        // As long a name as the shipped levels have.
        auto* levelTitle = level->sceneObject()->AddComponent<LevelTitle>();
        // The name caption is checked against this title further down, so the popup must prefer it
        // to the "Kitchen" given to MakeLevel.
        levelTitle->_number = 15;
        levelTitle->_title = "Wide and Narrow";
        LevelLoader::OnEnteredZone.Raise(LevelLoader::DTO{level, nullptr});
        local.RunSeconds(0.5f, kDt);
        ASSERT_TRUE(popup->_levelPopup->activeSelf());

        // Takes whatever component the popup holds and reduces it to the screen rectangle of its
        // object, so that images, texts, buttons and the scroll area can be compared in the same
        // pixels as the screen rectangle.
        auto rectOf = [](Component* c) { return RectTransform::Ensure(c->sceneObject())->ScreenRect(); };
        const UiRect screen{{0.f, 0.f}, {static_cast<float>(size.w), static_cast<float>(size.h)}};
        Transform* cardTransform = popup->_levelPopup->transform().Find("Card");
        ASSERT_NE(cardTransform, nullptr);
        const UiRect card = RectTransform::Ensure(cardTransform->sceneObject())->ScreenRect();
        EXPECT_TRUE(Inside(card, screen));

        struct Control {
            const char* name;
            UiRect rect;
        };
        // These two captions are found by object name rather than through the popup's fields, so
        // renaming them in the builder fails the asserts below.
        Transform* title = cardTransform->Find("Level Title");
        Transform* reward = cardTransform->Find("Reward Caption");
        ASSERT_NE(title, nullptr);
        ASSERT_NE(reward, nullptr);
        const std::vector<Control> controls{
            {"title", RectTransform::Ensure(title->sceneObject())->ScreenRect()},
            {"reward caption", RectTransform::Ensure(reward->sceneObject())->ScreenRect()},
            {"picture", rectOf(popup->_levelImage.get())},
            {"name", rectOf(popup->_levelNameText.get())},
            {"earning", rectOf(popup->_earningText.get())},
            {"items", rectOf(popup->_scrollRect.get())},
            {"start", rectOf(popup->_startButton.get())},
            {"back", rectOf(popup->_backButton.get())},
        };
        for (size_t i = 0; i < controls.size(); ++i) {
            EXPECT_TRUE(Inside(controls[i].rect, card)) << controls[i].name;
            // Starting at i + 1 compares each pair once and never a control with itself: eight
            // controls make 28 pairs.
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(controls[i].rect.Overlaps(controls[j].rect)) << controls[i].name << " / " << controls[j].name;
        }
        // The picture keeps the wall's tall 2:3 shape inside its frame.
        const UiRect picture = rectOf(popup->_levelImage.get());
        EXPECT_NEAR(picture.width() / picture.height(), 2.f / 3.f, 0.01f);
        Transform* frame = cardTransform->Find("Picture Frame");
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(Inside(picture, RectTransform::Ensure(frame->sceneObject())->ScreenRect()));
        const auto rows = popup->_scrollViewContent->sceneObject()->GetComponentsInChildren<RequiredItemUI>();
        for (auto* row : rows)
            EXPECT_TRUE(Inside(rectOf(row), rectOf(popup->_scrollRect.get()))) << "three items fit the row";

        // The first popup shows the hand: it points at the first item, so it
        // touches that item, and stays on the card clear of every other control.
        ASSERT_TRUE(popup->_hand->sceneObject()->activeInHierarchy()) << "the first popup that lists items";
        const UiRect hand = RectTransform::Ensure(popup->_hand->sceneObject())->ScreenRect();
        EXPECT_TRUE(Inside(hand, card));
        ASSERT_FALSE(rows.empty());
        EXPECT_TRUE(hand.Overlaps(rectOf(rows.front()))) << "on the first item";
        // The items strip is left out because the first item lies inside it, and the hand is meant
        // to touch that item.
        for (const Control& control : controls)
            if (std::string(control.name) != "items") { EXPECT_FALSE(hand.Overlaps(control.rect)) << "hand / " << control.name; }

        const auto texts = popup->_levelPopup->GetComponentsInChildren<Text>();
        // The exact count keeps the loop below from passing over an empty list, and makes a
        // caption added to the popup show up here.
        ASSERT_EQ(texts.size(), 6u) << "title, reward caption, name, earning, start, back";
        EXPECT_EQ(popup->_levelNameText->text(), "Wide and Narrow");
        for (Text* text : texts) {
            const UiRect box = rectOf(text);
            // Font sizes are in canvas units while the boxes are in pixels. The ratio of a box's
            // two heights converts between them: 50 units drawn 75 pixels high give a scale of
            // 1.5.
            const float scale = box.height() / RectTransform::Ensure(text->sceneObject())->rect().height();
            // For the 15 characters of "Wide and Narrow" at font size 40 and scale 1.5, the
            // estimate is 15 * 40 * 0.6 * 1.5 = 540 pixels. It assumes a single line, as does the
            // height check after it.
            const float width = text->text().size() * text->_fontSize * 0.6f * scale;
            EXPECT_LE(width, box.width()) << "\"" << text->text() << "\"";
            EXPECT_LE(text->_fontSize * scale, box.height()) << "\"" << text->text() << "\"";
        }
    }
}

}  // namespace
