/*
 * Checks that a level start puts the selected store item's model into the tool and hands the
 * model's parts to the tool's controllers. The tests select an item in a store, raise OnStartGame,
 * run a frame and then look at the holder's child and at what the controllers point to. Brushes
 * are tested on the painting fixture, so a real stroke can show where paint lands; the tape
 * machine gets a small scene of its own. The last test does the same with the items read from the
 * store file.
 */
#include <gtest/gtest.h>

#include <string>

#include "../painting/brush_test_scene.h"
#include "game/economy/store_synchronizer.h"
#include "game/level/game_manager.h"
#include "game/painting/brush_model_settings.h"
#include "game/taping/tape_machine_controller.h"
#include "game/taping/tape_machine_model_settings.h"
#include "platform/object/lifetime.h"
#include "platform/scene/scene_json.h"

namespace {

// The painting fixture with a store of two brushes: the second one's tip
// sits off the model's origin, so paint from it lands beside the pointer
// where the first brush's tip would not reach.
class BrushSwapTest : public BrushScene {
protected:
    // Large enough that the new tip and the old one touch different texels, which the stroke test
    // depends on.
    static constexpr float kTipOffset = 0.8f;  // in the model's units

    // The base fixture goes first, as it makes the model, brush, painter and controller wired in
    // below. Store and synchronizer are both filled while inactive and woken afterwards, the store
    // before the synchronizer that reads it.
    void SetUp() override {
        BrushScene::SetUp();
        SceneObject* screen = SceneObject::Create("Store");
        screen->SetActive(false);
        store = screen->AddComponent<StoreUIController>();
        StoreContent brushes;
        brushes.content.emplace_back(Item("Brush 1", 1, 0.f));
        brushes.content.emplace_back(Item("Brush 2", 2, kTipOffset));
        store->_contents.push_back(std::move(brushes));
        screen->SetActive(true);

        SceneObject* o = SceneObject::Create("Brush Sync");
        o->SetActive(false);
        sync = o->AddComponent<BrushSynchronizer>();
        sync->_storeUIController.Reset(store);
        sync->_sourceModel.Reset(&model->transform());
        sync->_brush.Reset(brush);
        sync->_paintter.Reset(painter);
        sync->_brushController.Reset(controller);
        o->SetActive(true);
    }

    // A store item whose model has its own bones, tip and particles.
    BrushStoreItem* Item(const std::string& name, int id, float tipX) {
        // The bones form a chain, model to middle to tip bone to tip, so the offset on the last
        // one moves the touching point without moving the bones.
        SceneObject* m = SceneObject::Create(name + " Model");
        auto* settings = m->AddComponent<BrushModelSettings>();
        auto* middle = SceneObject::Create("BoneMiddle", &m->transform());
        auto* boneTip = SceneObject::Create("BoneTip", &middle->transform());
        auto* t = SceneObject::Create("Tip", &boneTip->transform());
        t->transform().SetLocalPosition({tipX, 0.f, 0.f});
        t->AddComponent<SphereCollider>()->radius = 0.05f;
        // Kinematic, so the tip goes where the bones carry it and is not pushed about by forces or
        // gravity.
        t->AddComponent<Rigidbody>()->isKinematic = true;
        settings->_brushHit.Reset(t->AddComponent<BrushHit>());
        settings->_boneMiddle.Reset(&middle->transform());
        settings->_boneTip.Reset(&boneTip->transform());
        settings->_dropParticle.Reset(MakeParticle("Drop", &m->transform()));
        settings->_splashParticle.Reset(MakeParticle("Splash", &m->transform()));
        // The item refers to the model as a template. The synchronizer is expected to place a
        // copy, which the first test checks by comparing pointers.
        SceneObject* modelTemplate = TemplateLibrary::Current().Add(name + " Model", m);

        SceneObject* tree = TemplateLibrary::Current().Add(name, SceneObject::Create(name));
        auto* item = tree->AddComponent<BrushStoreItem>();
        item->_id = id;
        item->_targetModel.Reset(modelTemplate);
        return item;
    }

    // Works on the category directly, without the screen's buttons. The index counts from 0, so 1
    // is the item with id 2. Both calls act on the current item, so the index has to be set first.
    void SelectSecondBrush() {
        StoreContent& brushes = store->Contents()[0];
        brushes._currentItemIndex = 1;
        brushes.BuyCurrentItem();
        brushes.SelectCurrentItem();
    }

    StoreUIController* store = nullptr;
    BrushSynchronizer* sync = nullptr;
};

TEST_F(BrushSwapTest, ALevelStartPutsTheSelectedBrushInPlaceAndWiresTheTool) {
    // A Ref turns false once its object is destroyed, which a raw pointer could not show. It is
    // taken before the swap, while the old tip still exists.
    Ref<SceneObject> oldTip(boneTip);
    SelectSecondBrush();
    GameManager::OnStartGame.Raise();
    // The frame lets the removal of the old model finish; counting the children before it could
    // still find both models.
    engine.RunFrames(1, kDt);

    ASSERT_EQ(model->transform().childCount(), 1) << "the old model is gone, the new one in its place";
    SceneObject* created = model->transform().GetChild(0)->sceneObject();
    auto* settings = created->GetComponent<BrushModelSettings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_NE(created, TemplateLibrary::Current().Get("Brush 2 Model")) << "a copy, not the template";
    // From here each part the tool holds is compared with the one on the created copy, so a
    // reference left on the old model, or one to the template, fails.
    EXPECT_EQ(painter->BrushHit(), settings->BrushHit());
    EXPECT_EQ(controller->BoneTip(), settings->BoneTip());
    EXPECT_EQ(controller->BoneMiddle(), settings->BoneMiddle());
    EXPECT_EQ(brush->DropParticle(), settings->DropParticle());
    EXPECT_EQ(brush->SplashParticle(), settings->SplashParticle());
    EXPECT_FALSE(oldTip) << "the old tip went with its model";
}

TEST_F(BrushSwapTest, AStrokeAfterTheSwapPaintsFromTheNewTip) {
    SelectSecondBrush();
    GameManager::OnStartGame.Raise();
    engine.RunFrames(1, kDt);
    int newHits = 0;
    // Added after the swap, because the painter's BrushHit is the new tip's only from then on. The
    // base fixture's own counter, hits, stays with the old tip, so the two counts tell the tips
    // apart.
    painter->BrushHit()->OnHit.Add([&](Vec3) { ++newHits; });

    Press();
    ASSERT_TRUE(HoldUntilPainting());
    Hold(30);
    const Vec3 tipAt = painter->BrushHit()->transform().position();
    // Guards the texel checks below: if the tip were near x = 0, the painted spot and the spot
    // expected to stay white would be the same place.
    ASSERT_GT(tipAt.x, 0.2f) << "the new tip sits beside the pointer";
    EXPECT_GT(newHits, 0);
    EXPECT_EQ(hits, 0) << "the old tip is gone";
    EXPECT_EQ(TexelAt(tipAt.x, tipAt.y), kRed) << "paint lands under the new tip";
    EXPECT_EQ(TexelAt(0.f, 0.f), kWhite) << "nothing paints where the old tip was";
}

// The test selects nothing, so what gets placed comes from the store's own default for a first
// start, the item at index 0.
TEST_F(BrushSwapTest, TheFirstBrushIsInPlaceOnAFreshStart) {
    GameManager::OnStartGame.Raise();
    engine.RunFrames(1, kDt);
    ASSERT_EQ(model->transform().childCount(), 1);
    EXPECT_EQ(model->transform().GetChild(0)->sceneObject()->name(), "Brush 1 Model");
}

// The second brush is selected so that there is something to swap in; without that, an unchanged
// model would prove little. The checks compare with the fixture's original bone and tip.
TEST_F(BrushSwapTest, ADisabledSynchronizerLeavesTheModel) {
    SelectSecondBrush();
    sync->sceneObject()->SetActive(false);
    GameManager::OnStartGame.Raise();
    engine.RunFrames(1, kDt);
    EXPECT_EQ(model->transform().GetChild(0)->sceneObject(), boneMiddle);
    EXPECT_EQ(painter->BrushHit(), hit);
}

// The tape machine's roll is the new model's roll after a level start.
TEST(TapeMachineSwap, TheMachineSpinsTheNewModelsRoll) {
    // There is no fixture here, so the test makes its own engine and clears the settings. The
    // settings are shared by the whole process, and a selection left by an earlier test would
    // change which machine is placed.
    Engine engine;
    SettingsStore::Instance().DeleteAll();
    // Makes a store item whose model carries a roll as a child. The model's settings component
    // names the roll, and that is where the expected value comes from at the end.
    auto machine = [](const std::string& name, int id) {
        SceneObject* m = SceneObject::Create(name + " Model");
        auto* roll = SceneObject::Create("Tape Top", &m->transform());
        m->AddComponent<TapeMachineModelSettings>()->_tapeTop.Reset(&roll->transform());
        SceneObject* tree = TemplateLibrary::Current().Add(name, SceneObject::Create(name));
        auto* item = tree->AddComponent<TapeMachineStoreItem>();
        item->_id = id;
        item->_targetModel.Reset(TemplateLibrary::Current().Add(name + " Model", m));
        return item;
    };
    SceneObject* screen = SceneObject::Create("Store");
    screen->SetActive(false);
    auto* store = screen->AddComponent<StoreUIController>();
    StoreContent machines;
    machines.content.emplace_back(machine("Machine 1", 1));
    machines.content.emplace_back(machine("Machine 2", 2));
    store->_contents.push_back(std::move(machines));
    screen->SetActive(true);
    // Selected without being bought: the swap goes by the selection, so ownership does not matter
    // to this test.
    store->Contents()[0]._currentItemIndex = 1;
    store->Contents()[0].SelectCurrentItem();

    SceneObject* holder = SceneObject::Create("Tape Model");
    // Watched through a Ref, so the last check can tell that the old machine was destroyed and not
    // just moved out of the holder.
    Ref<SceneObject> oldModel(SceneObject::Create("Default Machine", &holder->transform()));
    SceneObject* controllerObject = SceneObject::Create("Taping");
    controllerObject->SetActive(false);
    auto* controller = controllerObject->AddComponent<TapeMachineController>();
    // Starts the controller on the old model, so the later comparison shows that the reference was
    // replaced.
    controller->SetTapeTop(&oldModel->transform());
    // This object is active from the start and gets its references afterwards; they only have to
    // be set before the event is raised.
    auto* sync = SceneObject::Create("Sync")->AddComponent<TapeMachineSynchronizer>();
    sync->_storeUIController.Reset(store);
    sync->_sourceModel.Reset(&holder->transform());
    sync->_tapeMachineController.Reset(controller);

    GameManager::OnStartGame.Raise();
    engine.RunFrames(1, 1.f / 60.f);
    ASSERT_EQ(holder->transform().childCount(), 1);
    SceneObject* created = holder->transform().GetChild(0)->sceneObject();
    EXPECT_EQ(created->name(), "Machine 2 Model");
    EXPECT_EQ(controller->TapeTop(), created->GetComponent<TapeMachineModelSettings>()->TapeTop());
    EXPECT_FALSE(oldModel);
}

}  // namespace

#include "game/economy/economy_templates.h"

namespace {

// The shipped second brush, put in place at a level start, paints where its
// own tip touches the wall.
TEST_F(BrushScene, TheShippedSecondBrushPaintsFromItsTip) {
    // The items come from the store file, so the test stops here if the file cannot be loaded.
    // Only the brushes are put into the store.
    auto file = StoreFileReader::Load();
    ASSERT_TRUE(file);
    auto items = EconomyTemplates::BuildStoreItems(*file);
    SceneObject* screen = SceneObject::Create("Store");
    screen->SetActive(false);
    auto* store = screen->AddComponent<StoreUIController>();
    StoreContent brushes;
    for (StoreItem* item : items.brushes) brushes.content.emplace_back(item);
    store->_contents.push_back(std::move(brushes));
    screen->SetActive(true);
    // Index 1 is the second brush in the list. The name check further down confirms that it is the
    // item meant here, so a changed order in the file fails there and not in the paint checks.
    store->Contents()[0]._currentItemIndex = 1;
    store->Contents()[0].SelectCurrentItem();

    auto* sync = SceneObject::Create("Brush Sync")->AddComponent<BrushSynchronizer>();
    sync->_storeUIController.Reset(store);
    sync->_sourceModel.Reset(&model->transform());
    sync->_brush.Reset(brush);
    sync->_paintter.Reset(painter);
    sync->_brushController.Reset(controller);
    GameManager::OnStartGame.Raise();
    engine.RunFrames(1, kDt);
    ASSERT_EQ(model->transform().childCount(), 1);
    ASSERT_EQ(model->transform().GetChild(0)->sceneObject()->name(), "Store/BrushStoreItem_2 Model");

    Press();
    ASSERT_TRUE(HoldUntilPainting());
    Hold(30);
    // The tip's place is read from the scene after the stroke, so the test needs no knowledge of
    // the model's measurements.
    const Vec3 tipAt = painter->BrushHit()->transform().position();
    EXPECT_EQ(TexelAt(tipAt.x, tipAt.y), kRed);
    // The paint renderer is also taken over from the new model, which the tests above do not
    // check.
    EXPECT_EQ(brush->PaintRenderer(), model->transform().GetChild(0)->sceneObject()->GetComponent<BrushModelSettings>()->PaintRenderer());
}

}  // namespace
