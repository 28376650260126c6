/*
 * Follows inventory records through their three forms: objects held by a manager, JSON text in the
 * settings store, and entries in scene content. Stored stencils carry asset names instead of
 * pointers, so the tests check both that the names survive and that they resolve to whatever asset
 * bears the name in the current engine. The settings store outlives a single Engine, which is what
 * lets one test play two runs. Content entries either write a record out or point to one in a
 * catalogue, and the loaded list shares the catalogue's record.
 */
#include "game/shared/inventory_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/shared/inventory_database.h"
#include "game/economy/inventory_test_scene.h"
#include "platform/log/log.h"

namespace {

using InventoryDataTest = InventoryTest;

TEST_F(InventoryDataTest, KindsAndFieldsSurviveTheStoreAndResolveOnTheNextStart) {
    {
        // The colour parts are 0, 0.25, 0.5 and 1, which a float holds exactly, so the comparisons
        // with the stored numbers below need no tolerance.
        auto* manager = MakeManager({ColorItem("Red", Color(1, 0, 0.25f, 0.5f), 7), StencilItem("Star", "StarSprite", "StarStencil", 3)});
        DestroyManager(manager);
    }
    auto datas = StoredDatas();
    // Asserted before indexing, since the checks below read entries 0 and 1. The order must match
    // the order of the defaults.
    ASSERT_EQ(datas.size(), 2u);
    EXPECT_EQ(datas[0]["$type"], "InventoryColorData");
    EXPECT_EQ(datas[0]["price"], 7);
    EXPECT_EQ(datas[0]["color"], (nlohmann::json{{"r", 1.0}, {"g", 0.0}, {"b", 0.25}, {"a", 0.5}}));
    EXPECT_EQ(datas[1]["$type"], "InventoryStencilData");
    EXPECT_EQ(datas[1]["sprite"], "StarSprite");
    EXPECT_EQ(datas[1]["stencil"], "StarStencil");

    {
        // A new run: new assets under the same names.
        Engine restarted;
        auto* texture = AssetLibrary::Current().Create<Texture>("star.png", 4, 4);
        auto* sprite = AssetLibrary::Current().Create<Sprite>("StarSprite", texture, Vec4(0, 0, 4, 4));
        SceneObject* tree = TemplateLibrary::Current().Add("StarStencil", SceneObject::Create("Star"));

        // No defaults are given here, so both records can only have come from the store.
        // DestroyManager is not used in this block because it steps the fixture's engine, not this
        // one; leaving the scope ends the run.
        auto* manager = MakeManager();
        ASSERT_EQ(manager->Datas().size(), 2u);
        // The cast gives null for a record of another kind, so the assertion below checks the
        // kinds as well as guarding the reads.
        auto* red = dynamic_cast<InventoryColorData*>(manager->Datas()[0].get());
        auto* star = dynamic_cast<InventoryStencilData*>(manager->Datas()[1].get());
        ASSERT_TRUE(red && star);
        EXPECT_EQ(red->color, Color(1, 0, 0.25f, 0.5f));
        EXPECT_EQ(red->price, 7);
        EXPECT_EQ(star->name, "Star");
        EXPECT_EQ(star->price, 3);
        // Compares addresses: the sprite must be the one made in this run, found by its name.
        EXPECT_EQ(star->sprite.get(), sprite);
        EXPECT_EQ(star->stencil.get(), tree);
    }
    // Saved at shutdown after the assets were gone: the names are still there.
    EXPECT_EQ(StoredDatas()[1]["sprite"], "StarSprite");
}

TEST_F(InventoryDataTest, StencilWithMissingAssetsKeepsItsNames) {
    // Written before the manager is made, so that it wakes to a record whose sprite and template
    // do not exist yet.
    SettingsStore::Instance().SetString(
        InventoryManager::kInventoryKey,
        R"({"datas": [{"$type": "InventoryStencilData", "name": "Moon", "price": 0, "sprite": "MoonSprite", "stencil": "MoonStencil"}]})");
    LogCapture log;
    auto* manager = MakeManager();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no sprite asset named 'MoonSprite'"));
    // The failed lookup costs the record its picture only; the record itself must stay in the
    // list.
    ASSERT_EQ(manager->Datas().size(), 1u);
    auto* moon = dynamic_cast<InventoryStencilData*>(manager->Datas()[0].get());
    ASSERT_NE(moon, nullptr);
    EXPECT_FALSE(moon->sprite);

    // Once the picture and template exist, the record finds them.
    auto* texture = AssetLibrary::Current().Create<Texture>("moon.png", 4, 4);
    auto* sprite = AssetLibrary::Current().Create<Sprite>("MoonSprite", texture, Vec4(0, 0, 4, 4));
    SceneObject* tree = TemplateLibrary::Current().Add("MoonStencil", SceneObject::Create("Moon"));
    EXPECT_TRUE(moon->Resolve());
    EXPECT_EQ(moon->sprite.get(), sprite);
    EXPECT_EQ(moon->stencil.get(), tree);

    DestroyManager(manager);
    // The names come back unchanged although the record spent part of its life without its assets.
    EXPECT_EQ(StoredDatas()[0]["sprite"], "MoonSprite");
    EXPECT_EQ(StoredDatas()[0]["stencil"], "MoonStencil");
}

TEST_F(InventoryDataTest, ContentListsTakeWrittenRecordsAndCatalogueEntries) {
    auto* catalogue = AssetLibrary::Current().Create<InventoryDatabase>("Catalogue");
    auto green = ColorItem("Green", Color(0, 1, 0, 1));
    // The catalogue and the local variable hold the same green record, which lets the test
    // recognise it after loading.
    catalogue->_datas = {ColorItem("Red", Color(1, 0, 0, 1)), green};

    // In "asset:Catalogue#Green" the part before # names the asset and the part after it the item
    // inside. The second entry is a whole record, with its kind in $type.
    auto document = nlohmann::json::parse(R"({
        "name": "Inventory",
        "components": [{"type": "InventoryManager", "_inventoryDatabase": "asset:Catalogue", "_defaultItems": [
            "asset:Catalogue#Green",
            {"$type": "InventoryColorData", "name": "Sky", "price": 2, "color": {"r": 0.5, "g": 0.75, "b": 1, "a": 1}}
        ]}]})");
    SceneObject* loaded = SceneJson::LoadTree(document, "inventory.json");
    ASSERT_NE(loaded, nullptr);
    auto* manager = loaded->GetComponent<InventoryManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->_defaultItems.size(), 2u);
    EXPECT_EQ(manager->_defaultItems[0], green);  // the catalogue's very record
    auto* sky = dynamic_cast<InventoryColorData*>(manager->_defaultItems[1].get());
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->color, Color(0.5f, 0.75f, 1, 1));
    EXPECT_EQ(sky->price, 2);

    // A copy of the component shares the records rather than cloning them
    // (copied asleep, so the copy is not refused as a second manager).
    loaded->SetActive(false);
    SceneObject* copy = Instantiate(loaded);
    auto* copied = copy->GetComponent<InventoryManager>();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->_defaultItems.size(), 2u);
    EXPECT_EQ(copied->_defaultItems[0], green);
    // Shared pointers compare by address, so a clone with equal fields would fail here.
    EXPECT_EQ(copied->_defaultItems[1], manager->_defaultItems[1]);
}

TEST_F(InventoryDataTest, BadContentEntriesAreReportedWithTheirPlace) {
    // Left empty on purpose: the first case finds the catalogue but no Purple in it, while the
    // Nowhere case fails on the asset itself.
    AssetLibrary::Current().Create<InventoryDatabase>("Catalogue");
    struct Case {
        const char* entry;
        const char* error;
    };
    const Case cases[] = {
        {R"("asset:Catalogue#Purple")", "no item named 'Purple'"},
        {R"("Purple")", "expected a record or"},
        {R"("asset:Nowhere#Purple")", "Nowhere"},
        {R"({"$type": "InventoryPaintData", "name": "Purple"})", "unknown kind"},
        {R"(null)", "expected a record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The entry is pasted in as raw JSON, so each case brings its own quotes: null yields
        // [null], and "Purple" yields a list holding one string.
        auto document = nlohmann::json::parse(std::string(R"({"name": "Inventory", "components": [{"type": "InventoryManager", "_defaultItems": [)") +
                                              c.entry + "]}]}");
        LogCapture log;
        SceneJson::LoadTree(document, "inventory.json");
        // Two checks, as the error must name the field as well as the reason. The capture is new
        // in each round, so an earlier case's error cannot satisfy them.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "_defaultItems"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    }
}

}  // namespace
