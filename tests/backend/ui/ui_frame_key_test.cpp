/*
 * Checks that UiFrameKey reports a change when something that affects the UI picture differs from
 * the last read, and reports none otherwise. UiScreen builds a small scene and feeds it to the key
 * through Changed. The test reads a new screen twice to settle the key, applies one edit from a
 * table, and reads twice more. Since a read also becomes the state the next one is compared with,
 * the order and number of calls matter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "backend/ui_frame_key.h"
#include "platform/loop/engine.h"
#include "platform/object/asset.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"
#include "platform/render/sprite.h"
#include "platform/render/target_indicator.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text.h"

namespace {

// A small screen: a canvas holding a panel (a sprite image with a shadow),
// a label on it, and a scroll view with a row inside.
struct UiScreen {
    // The members are built before this body runs, so the engine already exists when the first
    // object is created. The label hangs under the panel and the row under the list, which gives
    // the key nested objects to follow and not just direct children of the canvas.
    UiScreen() {
        auto* root = SceneObject::Create("Canvas");
        canvas = root->AddComponent<Canvas>();
        auto* panelObject = SceneObject::Create("Panel");
        panelObject->transform().SetParent(&root->transform(), false);
        panelRect = RectTransform::Ensure(panelObject);
        texture = AssetLibrary::Current().Create<Texture>("Icon pixels", 4, 4);
        // The sprite covers the whole 4 by 4 texture, so the pixel edited at (1, 1) in the table
        // lies inside what the panel shows.
        sprite = AssetLibrary::Current().Create<Sprite>("Icon", texture, Vec4(0.f, 0.f, 4.f, 4.f));
        panel = panelObject->AddComponent<Image>();
        panel->SetSprite(sprite);
        shadow = panelObject->AddComponent<Shadow>();
        auto* labelObject = SceneObject::Create("Label");
        labelObject->transform().SetParent(&panelObject->transform(), false);
        RectTransform::Ensure(labelObject);
        label = labelObject->AddComponent<Text>();
        label->SetText("Rip the tape");
        auto* listObject = SceneObject::Create("List");
        listObject->transform().SetParent(&root->transform(), false);
        RectTransform::Ensure(listObject);
        list = listObject->AddComponent<ScrollView>();
        row = SceneObject::Create("Row");
        row->transform().SetParent(&listObject->transform(), false);
        RectTransform::Ensure(row);
        row->AddComponent<Image>();
        indicator = SceneObject::Create("Arrows")->AddComponent<TargetIndicator>();
        // One target is added up front so that the edge arrow case can write to targets[0]. The
        // indicator's object is not under the canvas, which is why Changed passes it separately.
        indicator->targets.resize(1);
    }

    // Not a plain query: the key remembers what it was given, so a second call with nothing edited
    // returns false. Canvas and indicator are passed anew each time, while `screen` and `tints`
    // are read as they stand, so a case alters those by plain assignment.
    bool Changed() { return key.Changed(screen, {canvas}, tints, {indicator}); }

    Engine engine;
    UiFrameKey key;
    // The table changes one side at a time, 540 to 1080 or 960 to 1920, so each side has to count
    // by itself.
    UiFrameKey::Screen screen{540, 960};
    std::vector<std::pair<const Graphic*, Color>> tints;
    Canvas* canvas = nullptr;
    RectTransform* panelRect = nullptr;
    Texture* texture = nullptr;
    Sprite* sprite = nullptr;
    Image* panel = nullptr;
    Shadow* shadow = nullptr;
    Text* label = nullptr;
    ScrollView* list = nullptr;
    SceneObject* row = nullptr;
    TargetIndicator* indicator = nullptr;
};

// A frame is read as changed for each change the picture follows, and as
// unchanged when nothing changed (twice, so a change is seen once only).
TEST(UiFrameKey, EachChangeThePictureFollowsIsSeenOnceAndNothingElseIs) {
    struct Case {
        const char* name;
        std::function<void(UiScreen&)> change;
        bool changed;
    };
    // Each edit touches one thing the picture depends on, and only "nothing" expects no change. In
    // the pixel case the panel keeps the same sprite and texture objects, so the key has to notice
    // new contents behind unchanged pointers.
    const Case cases[] = {
        {"nothing", [](UiScreen&) {}, false},
        {"a label's string", [](UiScreen& t) { t.label->SetText("Rip the tape!"); }, true},
        {"a label's colour", [](UiScreen& t) { t.label->SetColor({1.f, 0.f, 0.f, 1.f}); }, true},
        {"a label's size", [](UiScreen& t) { t.label->SetFontSize(41); }, true},
        {"an image's alpha", [](UiScreen& t) { t.panel->SetAlpha(0.5f); }, true},
        {"an image's fill", [](UiScreen& t) { t.panel->SetFillAmount(0.25f); }, true},
        {"an image's sprite", [](UiScreen& t) { t.panel->SetSprite(nullptr); }, true},
        {"the sprite's pixels", [](UiScreen& t) { t.texture->SetPixel(1, 1, {0, 0, 0, 255}); }, true},
        {"a shadow's distance", [](UiScreen& t) { t.shadow->SetEffectDistance({3.f, -3.f}); }, true},
        {"a shadow switched off", [](UiScreen& t) { t.shadow->SetEnabled(false); }, true},
        {"a rectangle resized", [](UiScreen& t) { t.panelRect->SetSizeDelta({90.f, 40.f}); }, true},
        {"an element moved", [](UiScreen& t) { t.panelRect->transform().SetLocalPosition({5.f, 0.f, 0.f}); }, true},
        {"the canvas moved", [](UiScreen& t) { t.canvas->transform().SetLocalScale(Vec3(2.f)); }, true},
        {"an object hidden", [](UiScreen& t) { t.row->SetActive(false); }, true},
        {"an object destroyed", [](UiScreen& t) { Destroy(t.row); }, true},
        {"an object added",
         [](UiScreen& t) {
             // The badge has no graphic of its own; a new object in the tree is enough to count as
             // a change.
             auto* o = SceneObject::Create("Badge");
             o->transform().SetParent(&t.panelRect->transform(), false);
         },
         true},
        {"an object moved under another",
         [](UiScreen& t) { t.row->transform().SetParent(&t.panelRect->transform(), false); }, true},
        {"a button's tint", [](UiScreen& t) { t.tints = {{t.panel, Color{0.8f, 0.8f, 0.8f, 1.f}}}; }, true},
        {"an edge arrow shown",
         [](UiScreen& t) {
             t.indicator->targets[0].shown = true;
             t.indicator->targets[0].arrowAngle = 90.f;
         },
         true},
        {"the screen's width", [](UiScreen& t) { t.screen.width = 1080; }, true},
        {"the screen's height", [](UiScreen& t) { t.screen.height = 1920; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each case keeps edits from adding up, and lets a case destroy the row
        // without harming the next one.
        UiScreen s;
        EXPECT_TRUE(s.Changed()) << "the first read has nothing to match";
        // An ASSERT, because a key that differs on an untouched screen would make the reads after
        // the edit meaningless. It ends the whole test, so later cases do not run.
        ASSERT_FALSE(s.Changed()) << "an untouched screen reads the same";
        c.change(s);
        // For a label's new string the four reads give true, false, true, false; for "nothing"
        // they give true, false, false, false.
        EXPECT_EQ(s.Changed(), c.changed);
        EXPECT_FALSE(s.Changed()) << "a change is seen once";
    }
}

}  // namespace
