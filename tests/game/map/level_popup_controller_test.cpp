/*
 * Drives the level popup through the events and buttons a player would reach, on a hand-built UI
 * with no scene file behind it. The fixture wires the popup's references, and Open raises the zone
 * event that makes it fill its list from the level's records, one row for each record and template
 * that match. Start hands the listed records to the inventory and raises the level, back only
 * raises its own event, and both close the popup over a tween, so tests call Run before looking at
 * the closed state. The fixture's listeners collect what was raised.
 */
#include "game/map/level_popup_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/economy/inventory_manager.h"
#include "game/level/prefs.h"
#include "game/map/paint_bucket_panel_ui.h"
#include "game/map/stencil_panel_ui.h"
#include "map_test_scene.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace {

// Records are shared pointers, so a test can tell the same record from another one with an equal
// name.
std::shared_ptr<InventoryColorData> Colour(std::string name, Color color) {
    auto item = std::make_shared<InventoryColorData>();
    item->name = std::move(name);
    item->color = color;
    return item;
}

std::shared_ptr<InventoryStencilData> StencilRecord(std::string name, Sprite* sprite) {
    auto item = std::make_shared<InventoryStencilData>();
    item->name = std::move(name);
    item->SetSprite(sprite);
    return item;
}

class LevelPopupTest : public MapTestScene {
protected:
    void SetUp() override {
        MapTestScene::SetUp();
        auto* inventoryObject = SceneObject::Create("Inventory");
        inventoryObject->SetActive(false);
        inventory = inventoryObject->AddComponent<InventoryManager>();
        inventoryObject->SetActive(true);
        starSprite = AssetLibrary::Current().Create<Sprite>(
            "Star", AssetLibrary::Current().Create<Texture>("star.png", 4, 4), Vec4(0, 0, 4, 4));

        inGameUI = SceneObject::Create("InGameUI");
        auto* ui = SceneObject::Create("PopupUI");
        // The popup stays inactive until its references are set, so it first becomes active with
        // all of them filled in. The item templates are left out here; each test that opens the
        // popup sets them before Open, which is when they are used.
        ui->SetActive(false);
        popup = ui->AddComponent<LevelPopupController>();
        auto* root = SceneObject::Create("Popup", &ui->transform());
        popup->_levelPopup.Reset(root);
        popup->_levelImage.Reset(SceneObject::Create("Picture", &root->transform())->AddComponent<Image>());
        popup->_earningText.Reset(SceneObject::Create("Earning", &root->transform())->AddComponent<Text>());
        popup->_startButton.Reset(SceneObject::Create("Start", &root->transform())->AddComponent<Button>());
        popup->_backButton.Reset(SceneObject::Create("Back", &root->transform())->AddComponent<Button>());
        auto* scroll = SceneObject::Create("Scroll", &root->transform());
        popup->_scrollRect.Reset(scroll->AddComponent<ScrollView>());
        popup->_scrollViewContent.Reset(&SceneObject::Create("Content", &scroll->transform())->transform());
        auto* hand = SceneObject::Create("Hand", &root->transform());
        // Starts hidden, so a test that finds it shown knows the popup did it.
        hand->SetActive(false);
        popup->_hand.Reset(&hand->transform());
        popup->_inGameUI.Reset(inGameUI);
        ui->SetActive(true);

        // Keeps every raise in order, repeats included, so a size of 1 also proves that one click
        // raised the event once.
        LevelPopupController::OnClickStartButton.Add([this](LevelSettings* level) { started.push_back(level); });
        LevelPopupController::OnClickBackButton.Add([this] { ++backs; });
    }

    // The row is registered in the template library and its image hangs below it, so a copy made
    // from it brings its own image to colour.
    PaintBucketPanelUI* BucketTemplate(const std::string& name) {
        auto* row = TemplateLibrary::Current().Add(name, SceneObject::Create(name));
        auto* ui = row->AddComponent<PaintBucketPanelUI>();
        ui->_bucketPaintImage.Reset(SceneObject::Create("Bucket", &row->transform())->AddComponent<Image>());
        return ui;
    }
    StencilPanelUI* StencilTemplate() {
        auto* row = TemplateLibrary::Current().Add("StencilRow", SceneObject::Create("StencilRow"));
        auto* ui = row->AddComponent<StencilPanelUI>();
        ui->_stencilImage.Reset(SceneObject::Create("Picture", &row->transform())->AddComponent<Image>());
        return ui;
    }
    // Goes through the same event a zone raises rather than calling the popup directly. The second
    // member is null, as these tests give the popup no zone.
    void Open(LevelSettings* level) { LevelLoader::OnEnteredZone.Raise(LevelLoader::DTO{level, nullptr}); }
    std::vector<SceneObject*> Rows() const {
        std::vector<SceneObject*> out;
        for (Transform* t : popup->_scrollViewContent->children())
            if (!t->sceneObject()->destroyRequested()) out.push_back(t->sceneObject());
        return out;
    }
    // Reads the hand's own flag, not its parents', so it can stay true after the popup around it
    // has closed.
    bool HandShown() const { return popup->_hand->sceneObject()->activeSelf(); }
    std::vector<std::string> Owned() const {
        std::vector<std::string> names;
        for (auto& d : inventory->Datas()) names.push_back(d->name);
        return names;
    }

    InventoryManager* inventory = nullptr;
    LevelPopupController* popup = nullptr;
    SceneObject* inGameUI = nullptr;
    Sprite* starSprite = nullptr;
    std::vector<LevelSettings*> started;
    int backs = 0;
};

TEST_F(LevelPopupTest, OpensWithTheLevelsPictureEarningAndOneRowPerRecordAndKind) {
    popup->_requiredItemUIs = {BucketTemplate("BucketRow"), StencilTemplate()};
    const Color blue{0.1f, 0.2f, 0.9f, 1.f};
    // The records alternate in kind on purpose: the rows come out bucket, stencil, bucket, which
    // shows that they follow the level's order and are not grouped by template.
    LevelSettings* level =
        MakeLevel("Kitchen", 120, {Colour("Blue", blue), StencilRecord("Star", starSprite), Colour("Red", {1, 0, 0, 1})});
    Open(level);
    EXPECT_FALSE(inGameUI->activeSelf());
    EXPECT_TRUE(popup->_levelPopup->activeSelf());
    EXPECT_EQ(popup->_levelImage->sprite(), level->LevelSprite());
    EXPECT_EQ(popup->_earningText->text(), "$120");
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->GetComponent<PaintBucketPanelUI>()->_bucketPaintImage->color(), blue);
    EXPECT_EQ(rows[1]->GetComponent<StencilPanelUI>()->_stencilImage->sprite(), starSprite);
    EXPECT_NE(rows[2]->GetComponent<PaintBucketPanelUI>(), nullptr);
    // The popup itself is at scale 0 at this moment, so a row that made up for its parent's scale
    // when attached would not read 1 here.
    for (auto* row : rows) EXPECT_EQ(row->transform().localScale(), Vec3(1.f));
    EXPECT_EQ(popup->_levelDatas.size(), 3u);

    EXPECT_FALSE(popup->_scrollRect->enabled()) << "the list scrolls only once the popup is fully open";
    EXPECT_EQ(popup->_levelPopup->transform().localScale(), Vec3(0.f));
    // Long enough for the opening tween to finish; the popup goes from scale 0 to 1 and only then
    // turns scrolling on.
    Run(0.45f);
    EXPECT_NEAR(popup->_levelPopup->transform().localScale().x, 1.f, 1e-5f);
    EXPECT_TRUE(popup->_scrollRect->enabled());
}

// Each record is offered to every template: one blue record and two bucket templates give two rows
// and two entries in _levelDatas, while the stencil template adds none.
TEST_F(LevelPopupTest, ARecordTwoTemplatesAcceptIsListedAndHandedOverTwice) {
    popup->_requiredItemUIs = {BucketTemplate("BucketRow"), BucketTemplate("BigBucketRow"), StencilTemplate()};
    auto blue = Colour("Blue", {0, 0, 1, 1});
    LevelSettings* level = MakeLevel("Kitchen", 10, {blue});
    Open(level);
    EXPECT_EQ(Rows().size(), 2u);
    ASSERT_EQ(popup->_levelDatas.size(), 2u);
    EXPECT_EQ(popup->_levelDatas[0], blue);
    EXPECT_EQ(popup->_levelDatas[1], blue);
    popup->_startButton->onClick.Invoke();
    EXPECT_EQ(Owned(), (std::vector<std::string>{"Blue"})) << "the second hand-over of the same name is skipped";
    // Compares pointers, so a copy with the same name and colour would fail.
    EXPECT_EQ(inventory->Datas()[0], blue) << "the inventory keeps the level's very record";
}

TEST_F(LevelPopupTest, StartHandsTheItemsOverClosesAndAsksForThatLevel) {
    popup->_requiredItemUIs = {BucketTemplate("BucketRow"), StencilTemplate()};
    // The player already owns a Red that is a different object from the level's. Items are matched
    // by name, so the hand-over adds only Blue and the list ends as Red, Blue.
    inventory->AddDataToInventory(Colour("Red", {1, 0, 0, 1}));
    LevelSettings* level = MakeLevel("Kitchen", 10, {Colour("Red", {1, 0, 0, 1}), Colour("Blue", {0, 0, 1, 1})});
    Open(level);
    Run(0.5f);
    popup->_startButton->onClick.Invoke();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], level);
    EXPECT_EQ(Owned(), (std::vector<std::string>{"Red", "Blue"}));
    // Listing the first item had shown the hand; start is what hides it, at once and not at the
    // end of the tween.
    EXPECT_FALSE(HandShown());
    EXPECT_TRUE(popup->_levelPopup->activeSelf()) << "closing takes its tween";
    Run(0.45f);
    EXPECT_FALSE(popup->_levelPopup->activeSelf());
    EXPECT_FALSE(popup->_scrollRect->enabled());
    EXPECT_TRUE(inGameUI->activeSelf());
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(backs, 0);
}

TEST_F(LevelPopupTest, TheHandAndTheTutorialFlagComeOnlyWithTheFirstListedItem) {
    popup->_requiredItemUIs = {BucketTemplate("BucketRow")};
    // With no records no row is listed, so the tutorial flag stays 0 and the hand is still to come
    // for the next level.
    LevelSettings* bare = MakeLevel("Bare", 0, {});
    Open(bare);
    EXPECT_EQ(popup->_earningText->text(), "$0");
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(Prefs::PopupTutorial(), 0);
    popup->_startButton->onClick.Invoke();
    EXPECT_EQ(started.size(), 1u) << "a level with nothing to hand over still starts";
    EXPECT_TRUE(inventory->Datas().empty());
    // Lets the closing tween end before the next Open, so the two popups do not overlap.
    Run(0.5f);

    Open(MakeLevel("Kitchen", 10, {Colour("Blue", {0, 0, 1, 1})}));
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(Prefs::PopupTutorial(), 1);
    popup->_backButton->onClick.Invoke();
    EXPECT_EQ(backs, 1) << "back is raised at once, before the popup has closed";
    EXPECT_TRUE(HandShown()) << "back does not hide the hand";
    Run(0.5f);
    // Back left the hand active, so it is hidden by hand here; otherwise the last check would see
    // the old state instead of what the new popup did.
    popup->_hand->sceneObject()->SetActive(false);

    Open(MakeLevel("Bath", 10, {Colour("Green", {0, 1, 0, 1})}));
    EXPECT_FALSE(HandShown()) << "later popups do not bring the hand back";
}

TEST_F(LevelPopupTest, AnEmptyTemplateSlotIsLoggedAndThePopupStaysClosed) {
    popup->_requiredItemUIs = {BucketTemplate("BucketRow"), nullptr};
    Open(MakeLevel("Kitchen", 10, {Colour("Blue", {0, 0, 1, 1})}));
    // The number is the slot's index from zero, so the null in second place is reported as
    // template 1.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "item row template 1 is empty"));
    EXPECT_FALSE(popup->_levelPopup->activeSelf());
    EXPECT_FALSE(inGameUI->activeSelf());
}

// A template answers null for a record of another kind, and the bucket one also for a null record.
// That refusal is what lets the popup offer every record to every template and list only the
// matches.
TEST_F(LevelPopupTest, RowTemplatesBuildOnlyForTheirOwnKind) {
    auto* bucket = BucketTemplate("BucketRow");
    auto* stencil = StencilTemplate();
    EXPECT_EQ(bucket->CreateUIObject(StencilRecord("Star", starSprite)), nullptr);
    EXPECT_EQ(stencil->CreateUIObject(Colour("Blue", {0, 0, 1, 1})), nullptr);
    EXPECT_EQ(bucket->CreateUIObject(nullptr), nullptr);
    SceneObject* row = bucket->CreateUIObject(Colour("Blue", {0, 0, 1, 1}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->transform().parent(), nullptr) << "the popup gives the row its parent";
}

}  // namespace
