/*
 * Exercises the life of the inventory list: given from defaults when nothing is stored, read back
 * on later starts, extended one item at a time, and replaced by defaults when the stored text
 * cannot be read. The fixture counts OnUpdatedInventory events, which tells a real change from a
 * plain read or a refused duplicate. The held list and the stored text are checked side by side,
 * since a change has to reach both.
 */
#include "game/economy/inventory_manager.h"

#include <gtest/gtest.h>

#include "game/economy/inventory_test_scene.h"
#include "platform/log/log.h"

namespace {

class InventoryManagerTest : public InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        InventoryManager::OnUpdatedInventory.Add([this] { ++updates; });
    }
    // Counts from the start of the test, so items given on a first start are included; tests that
    // care only about later events set it back to 0.
    int updates = 0;
};

TEST_F(InventoryManagerTest, FirstStartGivesEachDefaultNameOnceAndStoresIt) {
    auto red = ColorItem("Red", Color(1, 0, 0, 1), 5);
    // Three defaults share two names. The two Reds differ in colour, so the colour check below
    // shows which of them was kept.
    InventoryDataList defaults = {red, ColorItem("Blue", Color(0, 0, 1, 1)), ColorItem("Red", Color(0.5f, 0, 0, 1))};
    auto* manager = MakeManager(defaults);

    // One event for each item given and none for the repeated Red, so 2 and not 3.
    EXPECT_EQ(updates, 2);
    ASSERT_EQ(manager->Datas().size(), 2u);
    EXPECT_EQ(manager->Datas()[0]->name, "Red");
    EXPECT_EQ(manager->Datas()[1]->name, "Blue");
    // The first of two equal names wins, and what is held is what was read back.
    auto* heldRed = dynamic_cast<InventoryColorData*>(manager->Datas()[0].get());
    ASSERT_NE(heldRed, nullptr);
    EXPECT_EQ(heldRed->color, Color(1, 0, 0, 1));
    EXPECT_EQ(heldRed->price, 5);
    EXPECT_NE(manager->Datas()[0], red);

    auto datas = StoredDatas();
    ASSERT_EQ(datas.size(), 2u);
    EXPECT_EQ(datas[0]["name"], "Red");
    EXPECT_EQ(datas[1]["name"], "Blue");
}

TEST_F(InventoryManagerTest, LaterStartReadsOnlyTheStoredText) {
    // A whole first run whose only use is to leave Red in the store.
    DestroyManager(MakeManager({ColorItem("Red", Color(1, 0, 0, 1))}));
    updates = 0;

    // These defaults differ from the stored list, so a merge would show up as Green or Blue.
    auto* manager = MakeManager({ColorItem("Green", Color(0, 1, 0, 1)), ColorItem("Blue", Color(0, 0, 1, 1))});
    ASSERT_EQ(manager->Datas().size(), 1u);
    EXPECT_EQ(manager->Datas()[0]->name, "Red");
    // Reading the stored list back is not a change, so no event is raised.
    EXPECT_EQ(updates, 0);
}

TEST_F(InventoryManagerTest, EmptyStoredListStaysEmpty) {
    // An empty list is still a stored list. It must not be taken for a first start, or the
    // defaults would be given again.
    SettingsStore::Instance().SetString(InventoryManager::kInventoryKey, R"({"datas": []})");
    auto* manager = MakeManager({ColorItem("Red", Color(1, 0, 0, 1))});
    EXPECT_TRUE(manager->Datas().empty());
    EXPECT_EQ(updates, 0);
}

TEST_F(InventoryManagerTest, AddingAnOwnedNameChangesNothing) {
    auto* manager = MakeManager({ColorItem("Red", Color(1, 0, 0, 1))});
    // The whole text is compared afterwards, so a change to the owned Red's colour or kind would
    // show even with the count still at 1.
    std::string before = StoredText();
    updates = 0;

    // Only the name counts: another colour and kind under an owned name is the same item.
    manager->AddDataToInventory(ColorItem("Red", Color(0, 1, 0, 1)));
    manager->AddDataToInventory(StencilItem("Red", "RedSprite", "RedStencil"));
    EXPECT_EQ(manager->Datas().size(), 1u);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(StoredText(), before);
}

TEST_F(InventoryManagerTest, AddedItemIsHeldItselfAndStoredAtOnce) {
    auto* manager = MakeManager();
    auto blue = ColorItem("Blue", Color(0, 0, 1, 1));
    manager->AddDataToInventory(blue);

    ASSERT_EQ(manager->Datas().size(), 1u);
    // Items from a first start are read back as new objects, but an added record is held by the
    // same pointer, so caller and manager share it.
    EXPECT_EQ(manager->Datas()[0], blue);
    EXPECT_EQ(updates, 1);
    // In the store before the manager is destroyed: a killed game keeps it.
    auto datas = StoredDatas();
    ASSERT_EQ(datas.size(), 1u);
    EXPECT_EQ(datas[0]["name"], "Blue");

    // Whatever is written on the way out, the item must still be there once, not twice.
    DestroyManager(manager);
    EXPECT_EQ(StoredDatas().size(), 1u);
}

TEST_F(InventoryManagerTest, OwnershipIsAskedOfTheRegisteredManager) {
    auto* first = MakeManager({ColorItem("Red", Color(1, 0, 0, 1))});
    // The copy reads an older text than the one in use.
    SettingsStore::Instance().SetString(InventoryManager::kInventoryKey, R"({"datas": []})");
    LogCapture log;
    // Made while the first is still registered, so it logs a warning and does not take its place.
    auto* second = MakeManager();
    EXPECT_TRUE(second->Datas().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is being tried to create for the second time"));
    EXPECT_EQ(InventoryManager::Instance(), first);

    // Asked of the second manager, whose own list is empty, so a yes for Red can come only from
    // the first one's list.
    EXPECT_TRUE(second->IsThereInInventory(*ColorItem("Red", Color())));
    EXPECT_FALSE(second->IsThereInInventory(*ColorItem("Green", Color())));

    // The refused copy goes at the end of the frame without overwriting
    // what the registered one adds meanwhile.
    first->AddDataToInventory(ColorItem("Blue", Color(0, 0, 1, 1)));
    engine.RunFrames(1, kDt);
    // Red and Blue: had the refused copy written its own empty list on leaving, the count would be
    // 0.
    EXPECT_EQ(StoredDatas().size(), 2u);
}

TEST_F(InventoryManagerTest, UnreadableStoredTextIsSetAsideAndDefaultsGiven) {
    // The texts break at different depths: no JSON at all, a list of the wrong type, a missing
    // list, an unknown kind, a missing colour and a price that is text. One bad record is enough
    // to set the whole text aside.
    const char* texts[] = {
        "not json at all",
        R"({"datas": 3})",
        R"({"items": []})",
        R"({"datas": [{"$type": "InventoryPaintData", "name": "Red", "price": 0}]})",
        R"({"datas": [{"$type": "InventoryColorData", "name": "Red", "price": 0}]})",
        R"({"datas": [{"$type": "InventoryColorData", "name": "Red", "price": "free", "color": {"r": 1, "g": 0, "b": 0, "a": 1}}]})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Clears what the last round set aside as well; otherwise this round's text would go under
        // a numbered key and the check on the plain one would fail.
        SettingsStore::Instance().DeleteAll();
        SettingsStore::Instance().SetString(InventoryManager::kInventoryKey, text);
        LogCapture log;

        auto* manager = MakeManager({ColorItem("White", Color(1, 1, 1, 1))});
        EXPECT_TRUE(log.Contains(LogLevel::Error, "InventoryJson.broken"));
        // The text is kept unchanged, because the defaults take its place under the main key.
        EXPECT_EQ(SettingsStore::Instance().GetString(InventoryManager::kBrokenInventoryKey), text);
        ASSERT_EQ(manager->Datas().size(), 1u);
        EXPECT_EQ(manager->Datas()[0]->name, "White");
        auto datas = StoredDatas();
        ASSERT_EQ(datas.size(), 1u);
        EXPECT_EQ(datas[0]["name"], "White");
        // Destroyed within the round, so that the next manager is not refused as a second one.
        DestroyManager(manager);
    }
}

TEST_F(InventoryManagerTest, ASecondBreakageKeepsTheFirstSetAsideText) {
    auto& store = SettingsStore::Instance();
    store.DeleteAll();
    // The second text overwrites the good list left by the first round, while the text set aside
    // earlier stays in the store between the rounds.
    for (const char* text : {"first broken", "second broken"}) {
        store.SetString(InventoryManager::kInventoryKey, text);
        LogCapture log;
        DestroyManager(MakeManager({ColorItem("White", Color(1, 1, 1, 1))}));
    }
    EXPECT_EQ(store.GetString(InventoryManager::kBrokenInventoryKey), "first broken");
    // The later text goes under the same key with "-2" added, so neither is lost.
    EXPECT_EQ(store.GetString(std::string(InventoryManager::kBrokenInventoryKey) + "-2"), "second broken");
}

}  // namespace
