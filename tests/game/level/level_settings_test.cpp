/*
 * Builds levels in a bare scene and checks what waking, starting a run and the explicit calls do
 * to them. A level is assembled under an inactive root, so its woken state can be judged with all
 * its references in place. Waking hides the lines and the extra wall and passes required items to
 * the inventory, which therefore has to exist first; the fixture makes it in SetUp. The start of a
 * run reaches the level through the GameManager::OnStartGame event, not through a direct call.
 */
#include "game/level/level_settings.h"

#include <gtest/gtest.h>

#include "game/economy/inventory_manager.h"
#include "game/level/game_manager.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"
#include "platform/paint/paintable_texture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/primitives.h"
#include "platform/store/settings_store.h"

namespace {

std::shared_ptr<InventoryColorData> Paint(std::string name, Color color) {
    auto item = std::make_shared<InventoryColorData>();
    item->name = std::move(name);
    item->color = color;
    return item;
}

class LevelSettingsTest : public testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        // Wiped before the inventory wakes, so items stored by an earlier test cannot count as
        // owned in this one.
        SettingsStore::Instance().DeleteAll();
        auto* o = SceneObject::Create("InventoryManager");
        // Inactive until the default items are assigned; otherwise the component would wake with
        // whatever list it was constructed with.
        o->SetActive(false);
        inventory = o->AddComponent<InventoryManager>();
        inventory->_defaultItems = {Paint("White", Color::White())};
        o->SetActive(true);
    }

    // A level as a zone makes it: built inactive, then woken with its
    // lines, furniture and extra wall all showing.
    LevelSettings* MakeLevel(InventoryDataList requiredItems) {
        auto* root = SceneObject::Create("Level");
        root->SetActive(false);
        // The fixture's pointers are overwritten by each call, so ExpectLooks speaks of the level
        // made last.
        lines = SceneObject::Create("Lines", &root->transform());
        stuffs = SceneObject::Create("Stuffs", &root->transform());
        extraWall = SceneObject::Create("ExtraWall", &root->transform());
        auto* level = root->AddComponent<LevelSettings>();
        level->_earning = 250;
        level->_lines.Reset(lines);
        level->_stuffs.Reset(stuffs);
        level->_extraWall.Reset(extraWall);
        level->_requiredItems = std::move(requiredItems);
        root->SetActive(true);
        return level;
    }

    // Compares each object's own active flag, which does not depend on whether its parent is
    // active.
    void ExpectLooks(bool linesShown, bool stuffsShown, bool extraWallShown) {
        EXPECT_EQ(lines->activeSelf(), linesShown);
        EXPECT_EQ(stuffs->activeSelf(), stuffsShown);
        EXPECT_EQ(extraWall->activeSelf(), extraWallShown);
    }

    Engine engine;
    InventoryManager* inventory = nullptr;
    SceneObject* lines = nullptr;
    SceneObject* stuffs = nullptr;
    SceneObject* extraWall = nullptr;
};

TEST_F(LevelSettingsTest, NewLevelLooksFinishedAndTheRunShowsTheWorkLook) {
    auto* level = MakeLevel({});
    {
        SCOPED_TRACE("at creation");
        ExpectLooks(false, true, false);
    }
    GameManager::OnStartGame.Raise();
    {
        SCOPED_TRACE("at the start of the run");
        ExpectLooks(true, false, true);
    }
    // The paint-wall and finish steps put the room back.
    level->CloseLines();
    level->CloseExtraWall();
    level->OpenStuffs();
    {
        SCOPED_TRACE("at the finish");
        ExpectLooks(false, true, false);
    }
}

TEST_F(LevelSettingsTest, DisabledLevelKeepsItsLookAtTheStart) {
    auto* level = MakeLevel({});
    // Disabled only after waking, so the finished look is already set and the raised event must
    // leave it alone.
    level->SetEnabled(false);
    GameManager::OnStartGame.Raise();
    ExpectLooks(false, true, false);
}

TEST_F(LevelSettingsTest, CreationHandsOnlyMissingItemsToTheInventory) {
    auto red = Paint("Red", Color::Red());
    int updates = 0;
    // Added after SetUp has woken the inventory, so the count covers only updates caused by the
    // levels made below.
    InventoryManager::OnUpdatedInventory.Add([&] { ++updates; });

    // This White has another colour than the owned one and still counts as owned, because items
    // match by name. Only Red is new: 1 default item plus 1 gives 2, with one update.
    auto* level = MakeLevel({Paint("White", Color(0.9f, 0.9f, 0.9f, 1)), red});
    EXPECT_EQ(level->RequiredItems().size(), 2u);
    EXPECT_EQ(updates, 1);
    ASSERT_EQ(inventory->Datas().size(), 2u);
    // Pointer equality: the inventory shares the level's item object instead of holding a copy.
    EXPECT_EQ(inventory->Datas()[1], red);

    // Made again (the level replayed): everything is owned, nothing changes.
    std::string stored = SettingsStore::Instance().GetString(InventoryManager::kInventoryKey);
    // Both items are new objects here, so matching by pointer would add them a second time.
    MakeLevel({Paint("White", Color::White()), Paint("Red", Color::Red())});
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(inventory->Datas().size(), 2u);
    EXPECT_EQ(SettingsStore::Instance().GetString(InventoryManager::kInventoryKey), stored);
}

TEST_F(LevelSettingsTest, ChangeColliderSwapsTheSurfaceBoxForItsMesh) {
    auto* level = MakeLevel({});
    SceneObject* wall = Primitives::CreatePrimitive(PrimitiveType::Quad, "Wall", &level->transform());
    wall->AddComponent<BoxCollider>();
    wall->AddComponent<PaintableTexture>();

    level->ChangeCollider();
    // A frame passes before the look-up, which gives a deferred removal of the box time to take
    // effect.
    engine.RunFrames(1, kDt);
    EXPECT_EQ(wall->GetComponent<BoxCollider>(), nullptr);
    auto* exact = wall->GetComponent<MeshCollider>();
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(exact->mesh(), Primitives::Quad());
}

TEST_F(LevelSettingsTest, ChangeColliderWithoutSurfaceIsReported) {
    auto* level = MakeLevel({});
    // Capturing starts after the level is made, so the error must come from the call below.
    LogCapture log;
    level->ChangeCollider();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no paintable surface"));
}

}  // namespace
