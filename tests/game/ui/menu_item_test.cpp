/*
 * Taps from the scripted pointer hit buttons that carry menu items, and the tests check what
 * reaches MenuItem::OnClick. A ClickLog listens on that shared event and copies each record into a
 * Seen; the assertions then read the log by position, so the order of the taps is the order of the
 * entries. Haptics are counted apart from the records. The tests on the tape item look at both
 * directions, since it raises records itself and also reacts to those of other items.
 */
#include <string>
#include <vector>

#include "game/ui/density_item.h"
#include "game/ui/paint_item.h"
#include "game/ui/stencil_item.h"
#include "game/ui/tape_item.h"
#include "platform/haptics/haptics.h"
#include "platform/object/asset.h"
#include "platform/render/sprite.h"
#include "platform/ui/shadow.h"
#include "ui_test_scene.h"

using Item::DensityItem;
using Item::MenuItem;
using Item::PaintItem;
using Item::StencilItem;
using Item::TapeItem;

namespace {

// What one raise of OnClick carried, copied out while the record lived.
struct Seen {
    std::string kind;
    Transform* item = nullptr;
    // From here down, each field is filled by one kind of record only, so read it only after
    // checking `kind`.
    Color color;
    float thickness = 0.f;
    bool isActive = false;
    SceneObject* stencil = nullptr;
};

// The kind is found by trying the record types in turn. A null record is logged as "none" and a
// type not in the chain keeps an empty kind, so both still count as entries and cannot slip past a
// size check.
struct ClickLog {
    std::vector<Seen> seen;
    ClickLog() {
        MenuItem::OnClick.Add([this](const MenuItem::DTO* dto) {
            Seen s;
            if (!dto) {
                s.kind = "none";
            } else if (auto* p = dynamic_cast<const PaintItem::PaintItemDTO*>(dto)) {
                s.kind = "paint";
                s.color = p->color;
            } else if (auto* d = dynamic_cast<const DensityItem::DensityItemDTO*>(dto)) {
                s.kind = "density";
                s.thickness = d->thickness;
            } else if (auto* t = dynamic_cast<const TapeItem::TapeItemDTO*>(dto)) {
                s.kind = "tape";
                s.isActive = t->isActive;
            } else if (auto* st = dynamic_cast<const StencilItem::StencilItemDTO*>(dto)) {
                s.kind = "stencil";
                s.stencil = st->stencil;
            }
            // A null record names no item, so its entry keeps the null pointer.
            if (dto) s.item = dto->itemTransform;
            seen.push_back(s);
        });
    }
};

}  // namespace

class MenuItemTest : public UiGameTest {
protected:
    void SetUp() override {
        UiGameTest::SetUp();
        Haptics::SetEnabled(true);
        // Emptied after the base setup, so that selections() starts from zero in each test.
        Haptics::ClearPlayed();
    }
    int selections() const {
        int n = 0;
        // The comparison adds 1 or 0, so presets other than Selection do not count.
        for (HapticPreset p : Haptics::Played()) n += p == HapticPreset::Selection;
        return n;
    }
};

// Each item's tap raises one record of its own kind, naming the tapped item;
// tapping twice raises it twice with equal records.
TEST_F(MenuItemTest, TapsRaiseTypedRecords) {
    Button* paintButton = MakeButton("Red", {-300, 0});
    auto* swatch = MakeImage("Swatch", {-300, 300}, {10, 10});
    // The swatch only shows the colour and is kept out of pointer hits. It also lies clear of the
    // button, whose top edge is at y 100 while the swatch sits around y 300.
    swatch->SetRaycastTarget(false);
    // Scene values are set before the object wakes, as the content loader does.
    paintButton->sceneObject()->SetActive(false);
    auto* paint = paintButton->sceneObject()->AddComponent<PaintItem>();
    paint->_color = Color(0.9f, 0.1f, 0.2f, 1.f);
    paint->_colorImage.Reset(swatch);
    paintButton->sceneObject()->SetActive(true);
    EXPECT_EQ(swatch->color(), paint->Color()) << "the image shows the colour the record carries";

    auto* density = MakeButton("Thick", {0, 0})->sceneObject()->AddComponent<DensityItem>();
    // Set after the item has woken, unlike the paint's fields; the tap further down is still
    // expected to carry 0.08.
    density->_thickness = 0.08f;

    auto* stencilTemplate = SceneObject::Create("Star stencil");
    Button* stencilButton = MakeButton("Star", {300, 0});
    auto* sprite = AssetLibrary::Current().Create<Sprite>("star");
    stencilButton->sceneObject()->SetActive(false);
    auto* stencil = stencilButton->sceneObject()->AddComponent<StencilItem>();
    // This is the button's own image, so the star sprite has to show up on the button once the
    // object wakes.
    stencil->_image.Reset(stencilButton->GetComponent<Image>());
    stencil->SetStencilSprite(sprite);
    stencil->SetStencil(stencilTemplate);
    stencilButton->sceneObject()->SetActive(true);
    EXPECT_EQ(stencilButton->GetComponent<Image>()->sprite(), sprite);

    MakeInput();
    // Listening starts once the items are built, so entry 0 is the first tap and the fixed indices
    // after the loop hold.
    ClickLog log;
    struct Case { Vec2 at; const char* kind; Transform* item; };
    // Four taps give entries 0 to 3, with the paint button first and second. Its centre (-300, 0)
    // becomes pixel (240, 960).
    for (auto c : {Case{{-300, 0}, "paint", &paint->transform()}, Case{{-300, 0}, "paint", &paint->transform()},
                   Case{{0, 0}, "density", &density->transform()}, Case{{300, 0}, "stencil", &stencil->transform()}}) {
        SCOPED_TRACE(c.kind);
        const size_t before = log.seen.size();
        Tap(Px(c.at));
        // Stops the test on a missed tap, because back() must not be called on an empty log and
        // would otherwise show the previous tap's record.
        ASSERT_EQ(log.seen.size(), before + 1);
        EXPECT_EQ(log.seen.back().kind, c.kind);
        EXPECT_EQ(log.seen.back().item, c.item);
    }
    EXPECT_EQ(log.seen[0].color, Color(0.9f, 0.1f, 0.2f, 1.f));
    EXPECT_EQ(log.seen[1].color, log.seen[0].color);
    EXPECT_FLOAT_EQ(log.seen[2].thickness, 0.08f);
    EXPECT_EQ(log.seen[3].stencil, stencilTemplate);
    EXPECT_EQ(selections(), 4);
}

TEST_F(MenuItemTest, WithNoListenersATapOnlyPlaysTheSelectionHaptic) {
    MakeButton("Blue")->sceneObject()->AddComponent<PaintItem>();
    Tap(Px({0, 0}));
    // Compares the whole list, so a second haptic or another preset fails too.
    EXPECT_EQ(Haptics::Played(), std::vector<HapticPreset>{HapticPreset::Selection});
}

// The tape button is a toggle that fires once each time it is shown, drops
// onto its shadow while pressed, and is released by a colour or size choice
// without raising a tape record.
TEST_F(MenuItemTest, TapeButtonTogglesAndIsReleasedByAColourChoice) {
    // Made before the tape item, so that the record it raises by itself in the first frame is
    // caught.
    ClickLog log;
    Button* tapeButton = MakeButton("Tape", {0, 0});
    // Kept inactive until the shadow and its offset are in place, so the tape item wakes with both
    // there.
    tapeButton->sceneObject()->SetActive(false);
    auto* shadow = tapeButton->sceneObject()->AddComponent<Shadow>();
    shadow->SetEffectDistance({4, -6});
    auto* tape = tapeButton->sceneObject()->AddComponent<TapeItem>();
    tapeButton->sceneObject()->SetActive(true);
    EXPECT_TRUE(log.seen.empty()) << "it fires at the end of the frame, not at once";
    // Taken before the first frame; the raised position further down is measured from here.
    const Vec3 rest = tape->transform().localPosition();
    auto* paint = MakeButton("Red", {300, 0})->sceneObject()->AddComponent<PaintItem>();
    MakeInput();
    engine.Step(kDt);
    ASSERT_EQ(log.seen.size(), 1u);
    EXPECT_EQ(log.seen[0].kind, "tape");
    EXPECT_TRUE(log.seen[0].isActive);
    EXPECT_TRUE(tape->IsActive());

    // Tap while on: switched off, raised back up by the shadow's offset.
    Tap(Px({0, 0}));
    ASSERT_EQ(log.seen.size(), 2u);
    EXPECT_FALSE(log.seen[1].isActive);
    EXPECT_TRUE(shadow->enabled());
    // The offset is taken away to raise the button: from a rest of (0, 0, 0) it goes to (-4, 6,
    // 0).
    EXPECT_EQ(tape->transform().localPosition(), rest - Vec3(4, -6, 0));

    // Tap while off: pressed down onto the shadow as the finger lands, then on.
    const Vec3 up = tape->transform().localPosition();
    // Down and up are queued in separate frames, so the pressed state can be read before the
    // toggle happens.
    script.QueueDown(Px({0, 0}));
    engine.Step(kDt);
    EXPECT_FALSE(shadow->enabled());
    // Adding the offset undoes the raise: (-4, 6, 0) plus (4, -6, 0) is the rest position again.
    EXPECT_EQ(tape->transform().localPosition(), up + Vec3(4, -6, 0));
    script.QueueUp();
    engine.Step(kDt);
    ASSERT_EQ(log.seen.size(), 3u);
    EXPECT_TRUE(log.seen[2].isActive);

    // A colour choice releases it: only the colour record is raised.
    paint->FireEvent();
    // A tape record raised by the release would make this five.
    ASSERT_EQ(log.seen.size(), 4u);
    EXPECT_EQ(log.seen[3].kind, "paint");
    EXPECT_FALSE(tape->IsActive());
    EXPECT_TRUE(shadow->enabled());
    // Released without a tap, the button ends at the same height as when it is tapped off.
    EXPECT_EQ(tape->transform().localPosition(), up);
}

TEST_F(MenuItemTest, TheTapeButtonIgnoresRecordsItDoesNotHandle) {
    auto* tape = MakeButton("Tape")->sceneObject()->AddComponent<TapeItem>();
    // One frame lets the item switch itself on; without it there would be no active state to keep.
    engine.Step(kDt);
    ASSERT_TRUE(tape->IsActive());
    auto* stencilButton = MakeButton("Star", {300, 0});
    stencilButton->sceneObject()->AddComponent<StencilItem>()->FireEvent();
    // Listeners have to cope with a null record, which here must leave the tape on.
    MenuItem::OnClick.Raise(nullptr);
    EXPECT_TRUE(tape->IsActive());
    // Disabled, it no longer listens.
    tape->SetEnabled(false);
    // A size choice releases a listening tape, so the tape staying on shows that the record did
    // not reach it.
    MakeButton("Thin", {-300, 0})->sceneObject()->AddComponent<DensityItem>()->FireEvent();
    EXPECT_TRUE(tape->IsActive());
}
