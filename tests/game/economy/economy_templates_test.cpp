/*
 * Builds the store items, the coin bale and the shop set from the shipped content and inspects the
 * scene trees that come out. Store models are copied before they are examined, and a text made of
 * piece names and colours lets them be told apart by comparing strings. The bale is also given to
 * a spawner, and the shop set is built with a level already saved, so the templates are tried with
 * the components and settings they work with.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/core/loop_test_fixture.h"
#include "game/economy/economy_templates.h"
#include "game/economy/money.h"
#include "game/economy/money_spawner.h"
#include "game/economy/shop_stuff.h"
#include "game/painting/brush_model_settings.h"
#include "game/taping/tape_machine_model_settings.h"
#include "platform/object/lifetime.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace {

using EconomyTemplates::BuildStoreItems;

// What a model looks like: its pieces (without the item's name) and their
// colours, in tree order.
std::string Look(SceneObject* model) {
    std::string look;
    for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>(true)) {
        // Only the first material counts. A renderer with no material, or with an empty first
        // entry, is written down as white.
        Material* m = r->sharedMaterials.empty() ? nullptr : r->sharedMaterials.front().get();
        const Color c = m ? m->GetColor("_Color") : Color::White();
        const std::string& name = r->sceneObject()->name();
        // Keeps the last word of the name, so "Round Brush Handle" gives "Handle". Without a space
        // rfind returns npos, adding 1 wraps to 0, and the whole name is kept.
        look += name.substr(name.rfind(' ') + 1) + "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
                std::to_string(c.b) + ") ";
    }
    return look;
}

// Climbs from the part to the top of its tree. The root counts as inside itself, and a null part
// gives false.
bool Inside(const Transform* part, const SceneObject* root) {
    for (const Transform* t = part; t; t = t->parent())
        if (t == &root->transform()) return true;
    return false;
}

class EconomyTemplatesTest : public LoopTest {};

TEST_F(EconomyTemplatesTest, EachStoreItemHasAModelOfItsOwnWithTheToolsParts) {
    auto file = StoreFileReader::Load();
    ASSERT_TRUE(file);
    auto items = BuildStoreItems(*file);
    // The loop below indexes both lists up to 2, so their sizes are settled first.
    ASSERT_EQ(items.brushes.size(), 3u);
    ASSERT_EQ(items.tapeMachines.size(), 3u);
    // Brushes and machines share one set, so a brush that looked like a machine would count as a
    // repeat too; three of each must leave six entries.
    std::set<std::string> looks;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        StoreItem* brush = items.brushes[i];
        EXPECT_EQ(brush->ClassName(), "BrushStoreItem");
        EXPECT_EQ(brush->_id, file->brushes[i].id);
        EXPECT_EQ(brush->Price(), file->brushes[i].price);
        // A copy, as the store puts it under the tool: its parts are its own.
        SceneObject* copy = Instantiate(brush->TargetModel());
        auto* s = copy->GetComponent<BrushModelSettings>();
        ASSERT_NE(s, nullptr);
        // The parts are dereferenced below, so a missing one has to stop the test here.
        ASSERT_TRUE(s->BrushHit() && s->BoneTip() && s->BoneMiddle() && s->PaintRenderer() && s->DropParticle() &&
                    s->SplashParticle());
        // A copy that had kept the template's references would point into the template's tree, and
        // the climb from there would never meet this root.
        EXPECT_TRUE(Inside(&s->BrushHit()->transform(), copy));
        EXPECT_TRUE(Inside(&s->PaintRenderer()->transform(), copy));
        // The hit point has to sit at the model's own origin, so placing the model places the
        // point of contact.
        EXPECT_NEAR(glm::length(s->BrushHit()->transform().position() - copy->transform().position()), 0.f, 1e-5f)
            << "the tip is where the bristles meet the wall";
        EXPECT_EQ(s->PaintRenderer()->sharedMaterials.size(), 2u) << "the bristles show the paint";
        looks.insert(Look(copy));

        StoreItem* machine = items.tapeMachines[i];
        EXPECT_EQ(machine->ClassName(), "TapeMachineStoreItem");
        SceneObject* machineCopy = Instantiate(machine->TargetModel());
        auto* ms = machineCopy->GetComponent<TapeMachineModelSettings>();
        ASSERT_TRUE(ms && ms->TapeTop());
        EXPECT_TRUE(Inside(ms->TapeTop(), machineCopy));
        EXPECT_GT(ms->TapeTop()->childCount(), 0) << "the roll is built under the part that spins";
        looks.insert(Look(machineCopy));
    }
    EXPECT_EQ(looks.size(), 6u) << "no model is a copy of another";
}

TEST_F(EconomyTemplatesTest, TheBaleHoldsTwelveCollectableCoins) {
    auto file = CoinBaleFileReader::Load();
    ASSERT_TRUE(file);
    SceneObject* bale = EconomyTemplates::BuildCoinBale(*file);
    ASSERT_EQ(bale->transform().childCount(), 12);
    for (int i = 0; i < 12; ++i) {
        SceneObject* coin = bale->transform().GetChild(i)->sceneObject();
        ASSERT_NE(coin->GetComponent<Money>(), nullptr);
        EXPECT_TRUE(coin->GetComponent<Money>()->_collectParticle);
        ASSERT_NE(coin->GetComponent<SphereCollider>(), nullptr);
        EXPECT_TRUE(coin->GetComponent<SphereCollider>()->isTrigger);
    }
    // The bale is set while the spawner sleeps, so it is there when the object wakes. No frame
    // runs before the count is read, so the count must be ready on activation.
    SceneObject* o = Inactive("Spawner");
    auto* spawner = o->AddComponent<MoneySpawner>();
    spawner->_moneyBaleTemplate.Reset(bale);
    o->SetActive(true);
    EXPECT_EQ(spawner->_moneyCount, 12);
}

TEST_F(EconomyTemplatesTest, TheShopSetShowsEachStuffAtItsStoredLevel) {
    auto file = ShopFileReader::Load();
    ASSERT_TRUE(file);
    // Saved before the set is built, so that the second stuff has a level to pick up. The key is
    // the prefix joined to the name: "Sofa" would give "ShopStuff_Sofa".
    SettingsStore::Instance().SetInt("ShopStuff_" + file->stuffs[1].name, 2);
    auto set = EconomyTemplates::BuildShopSet(*file);
    ASSERT_EQ(set.stuffs.size(), file->stuffs.size());
    ASSERT_NE(set.character, nullptr);
    for (size_t i = 0; i < set.stuffs.size(); ++i) {
        ShopStuff* stuff = set.stuffs[i];
        SCOPED_TRACE(stuff->_stuffName);
        // This test stores a level for index 1 alone; the other stuffs must come out at level 0.
        const int level = i == 1 ? 2 : 0;
        EXPECT_EQ(stuff->Level(), level);
        ASSERT_EQ(stuff->transform().childCount(), 4);
        // The four children stand for levels 0 to 3, and the one at the stuff's level is the one
        // switched on: for the second stuff look 2 is active and looks 0, 1 and 3 are not.
        for (int look = 0; look < 4; ++look) {
            Transform& t = *stuff->transform().GetChild(look);
            // Both variants are reached by index, so their order under a look matters as well as
            // their names.
            ASSERT_EQ(t.childCount(), 2);
            EXPECT_EQ(t.GetChild(0)->sceneObject()->name(), "Normal");
            EXPECT_EQ(t.GetChild(1)->sceneObject()->name(), "Preview");
            EXPECT_EQ(t.sceneObject()->activeSelf(), look == level);
        }
    }
}

}  // namespace
