/*
 * Checks that a level start turns the inventory into entries of the tool menu, one list for
 * colours and one for stencils. The fixture builds an entry template of each kind and a menu whose
 * loader points at both lists. A test makes a manager, raises GameManager::OnStartGame and then
 * reads the children of the lists, while a counter on OnLoadedDatas tells how often a load was
 * announced.
 */
#include "game/economy/inventory_ui_loader.h"

#include <gtest/gtest.h>

#include "game/economy/inventory_test_scene.h"
#include "game/level/game_manager.h"
#include "game/ui/paint_item.h"
#include "game/ui/stencil_item.h"
#include "platform/ui/image.h"

namespace {

class InventoryUiLoaderTest : public InventoryTest {
protected:
    void SetUp() override {
        // The base set-up goes first because it empties the store the manager will read.
        InventoryTest::SetUp();
        InventoryUiLoader::OnLoadedDatas.Add([this] { ++loads; });

        auto* paintTemplate = SceneObject::Create("PaintItem");
        paintTemplate->AddComponent<Image>();
        auto* paintItem = paintTemplate->AddComponent<Item::PaintItem>();
        // Image and item sit on one object, and a test reads the applied colour back through this
        // reference.
        paintItem->_colorImage.Reset(paintTemplate->GetComponent<Image>());
        TemplateLibrary::Current().Add("PaintItemTemplate", paintTemplate);

        auto* stencilTemplate = SceneObject::Create("StencilItem");
        stencilTemplate->AddComponent<Image>();
        auto* stencilItem = stencilTemplate->AddComponent<Item::StencilItem>();
        stencilItem->_image.Reset(stencilTemplate->GetComponent<Image>());
        TemplateLibrary::Current().Add("StencilItemTemplate", stencilTemplate);

        auto* menu = SceneObject::Create("ToolMenu");
        colors = &SceneObject::Create("ColorContent", &menu->transform())->transform();
        stencils = &SceneObject::Create("StencilContent", &menu->transform())->transform();
        // The loader is added to a switched-off menu so that its lists and templates are set
        // before it is enabled and starts to answer level starts.
        menu->SetActive(false);
        loader = menu->AddComponent<InventoryUiLoader>();
        loader->_colorContent.Reset(colors);
        loader->_stencilContent.Reset(stencils);
        loader->_paintItem.Reset(paintItem);
        loader->_stencilItem.Reset(stencilItem);
        menu->SetActive(true);
    }

    // Entries are read in child order, which is the order they were added. The index is not
    // checked here, so tests assert the child count first.
    Item::PaintItem* ColorAt(int i) const { return colors->GetChild(i)->sceneObject()->GetComponent<Item::PaintItem>(); }

    InventoryUiLoader* loader = nullptr;
    Transform* colors = nullptr;
    Transform* stencils = nullptr;
    int loads = 0;
};

TEST_F(InventoryUiLoaderTest, LevelStartAddsOnlyItemsNotShownYet) {
    // Nothing is stored yet, so the defaults become the inventory: one colour and one stencil,
    // which should end up in different lists.
    auto* inventory = MakeManager({ColorItem("Red", Color(1, 0, 0, 1)), StencilItem("Star", "StarSprite", "StarStencil")});
    engine.RunFrames(1, kDt);

    GameManager::OnStartGame.Raise();
    EXPECT_EQ(loads, 1);
    ASSERT_EQ(colors->childCount(), 1);
    ASSERT_EQ(stencils->childCount(), 1);
    EXPECT_EQ(ColorAt(0)->Color(), Color(1, 0, 0, 1));
    EXPECT_EQ(ColorAt(0)->_colorImage->color(), Color(1, 0, 0, 1));
    auto* star = stencils->GetChild(0)->sceneObject()->GetComponent<Item::StencilItem>();
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->StencilSprite(), AssetLibrary::Current().Find<Sprite>("StarSprite"));
    EXPECT_EQ(star->Stencil(), TemplateLibrary::Current().Get("StarStencil"));
    // The entry's picture must show the very sprite the item carries, not just hold it as data.
    EXPECT_EQ(star->_image->sprite(), star->StencilSprite());

    // The popup hands a new colour and one already owned; the next level
    // start shows the new one only.
    inventory->AddDataToInventory(ColorItem("Blue", Color(0, 0, 1, 1)));
    inventory->AddDataToInventory(ColorItem("Red", Color(1, 0, 0, 1)));
    GameManager::OnStartGame.Raise();
    EXPECT_EQ(loads, 2);
    ASSERT_EQ(colors->childCount(), 2);
    // The new colour goes behind the old one, so Red keeps index 0 and Blue gets index 1.
    EXPECT_EQ(ColorAt(1)->Color(), Color(0, 0, 1, 1));
    EXPECT_EQ(stencils->childCount(), 1);
    // Red, Star and Blue make three; the second Red was already owned and adds nothing to the
    // record of shown items.
    EXPECT_EQ(loader->_loadedDatas.size(), 3u);
}

TEST_F(InventoryUiLoaderTest, EmptyInventoryGivesAnEmptyMenu) {
    // An empty list that was stored still counts as an inventory, so the default Red must not
    // appear. The text has to be written before the manager wakes, and the load is announced once
    // even with nothing to show.
    SettingsStore::Instance().SetString(InventoryManager::kInventoryKey, R"({"datas": []})");
    MakeManager({ColorItem("Red", Color(1, 0, 0, 1))});
    GameManager::OnStartGame.Raise();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(colors->childCount(), 0);
    EXPECT_EQ(stencils->childCount(), 0);
}

TEST_F(InventoryUiLoaderTest, DisabledLoaderIgnoresLevelStarts) {
    MakeManager({ColorItem("Red", Color(1, 0, 0, 1))});
    // The loader was enabled by the set-up and is switched off only now, so this shows that
    // disabling it ends its listening.
    loader->SetEnabled(false);
    GameManager::OnStartGame.Raise();
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(colors->childCount(), 0);
}

}  // namespace
