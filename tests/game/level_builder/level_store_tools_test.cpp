/*
 * Drives the store screen and then the first level, and checks which brush and tape machine models
 * end up in the rigs. The purchase reaches the level through the saved settings, so the order is
 * fixed: give coins, open the store, buy, and only then load the level and start it. The fixture
 * holds the engine and bot that run each level, and the brush test goes on to compare the wall's
 * texels before and after a stroke.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/game_prefs.h"
#include "game/economy/economy_templates.h"
#include "game/economy/store_ui_controller.h"
#include "game/level_builder/autoplay_bot.h"
#include "game/level_builder/level_builder.h"
#include "game/painting/brush.h"
#include "game/painting/brush_controller.h"
#include "game/painting/brush_hit.h"
#include "game/painting/brush_model_settings.h"
#include "game/painting/paintter.h"
#include "game/taping/tape_machine_controller.h"
#include "game/taping/tape_machine_model_settings.h"
#include "game/tool_rigs/rig_layout.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"
#include "platform/paint/paintable_texture.h"
#include "platform/paint/texel_map.h"
#include "platform/physics/box_collider.h"
#include "platform/render/ray.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/find.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"

// The first level's tools wear the store's choice: a level start puts the
// selected brush and tape machine in the rigs, and the brush paints from the
// new model's tip.

namespace {

constexpr float kDt = 1.f / 60.f;
namespace W = RigLayout;

class LevelStoreTools : public testing::Test {
protected:
    void SetUp() override {
        // Purchases and selections persist in this store, so it is emptied before each test; the
        // fresh-start test depends on finding nothing owned.
        SettingsStore::Instance().DeleteAll();
        Screen::ResetSize();
    }
    void TearDown() override { SettingsStore::Instance().DeleteAll(); }

    // A store screen that outlives the level's scene, as the first scene's
    // does, with the shipped catalogue.
    StoreUIController* OpenStore() {
        SceneObject* screen = SceneObject::Create("Store Screen");
        // Kept inactive while it is assembled, so that the store wakes with its contents, buttons
        // and shower already assigned.
        screen->SetActive(false);
        auto* store = screen->AddComponent<StoreUIController>();
        const auto items = EconomyTemplates::SharedStoreItems();
        StoreContent brushes, machines;
        for (StoreItem* item : items.brushes) brushes.content.emplace_back(item);
        for (StoreItem* item : items.tapeMachines) machines.content.emplace_back(item);
        // The push order sets the category index that BuySecond takes: 0 is brushes, 1 is tape
        // machines.
        store->_contents.push_back(std::move(brushes));
        store->_contents.push_back(std::move(machines));
        store->_buyButton.Reset(SceneObject::Create("Buy", &screen->transform())->AddComponent<Button>());
        store->_selectButton.Reset(SceneObject::Create("Select", &screen->transform())->AddComponent<Button>());
        store->_shower.Reset(&SceneObject::Create("Shower", &screen->transform())->transform());
        DontDestroyOnLoad(screen);
        screen->SetActive(true);  // wakes hidden
        screen->SetActive(true);  // shown
        return store;
    }

    // Buys and selects the second item of a category through the screen.
    static void BuySecond(StoreUIController* store, int category) {
        // The category has to be current before its item is shown. With empty settings the first
        // item is the selected one, so the next item is the second.
        store->ChangeContent(store->Contents()[category]);
        store->ShowStoreItem(store->Contents()[category].GetNextItem());
        ASSERT_TRUE(store->_buyButton->IsInteractable()) << "enough coins for it";
        // The buy button alone is pressed: buying also selects the item, as the brush test
        // confirms from the saved key before it loads the level.
        store->_buyButton->onClick.Invoke();
    }

    void LoadAndStart() {
        RegisterLevelScenes(engine.scenes());
        ASSERT_TRUE(engine.scenes().LoadScene(kLevel1SceneName));
        ASSERT_TRUE(bot.Start());
        // The level opens in taping; a colour takes the brush out.
        ASSERT_TRUE(bot.Pick("Red", "S"));
        engine.RunFrames(2, kDt);
        // This lookup skips inactive objects, and the brush is inactive while the level is in
        // taping, so it has to follow the colour pick and the frames that let it take effect.
        controller = FindObjectOfType<BrushController>();
        ASSERT_NE(controller, nullptr);
    }

    Engine engine;
    ScriptedInputSource& input = InputSystem::Current().Scripted();
    // Declared after engine and input because members initialise in declaration order and the bot
    // is built from both.
    AutoplayBot bot{engine, input, kDt};
    BrushController* controller = nullptr;
};

// The wall point the camera shows under a world point (the wall is the plane z = 0).
Vec3 WallPointUnder(const Camera& camera, const Vec3& world) {
    // Projects the point to its pixel, then follows the camera ray through that pixel to z = 0.
    // With a ray origin at z = -10 and a direction z of 0.5 the factor is 20, and -10 + 20 * 0.5 =
    // 0. The ray must not run parallel to the wall, or the division has no finite result.
    const Vec3 screen = camera.WorldToScreenPoint(world);
    const Ray ray = camera.ScreenPointToRay(Vec2(screen.x, screen.y));
    return ray.origin + ray.direction * (-ray.origin.z / ray.direction.z);
}

}  // namespace

TEST_F(LevelStoreTools, AStrokeAfterBuyingTheSecondBrushPaintsFromItsTip) {
    DF::Core::GamePrefs::SetGameCoin(1000);
    StoreUIController* store = OpenStore();
    BuySecond(store, 0);
    ASSERT_EQ(SettingsStore::Instance().GetInt("BrushStoreItem_Selected_2"), 1);
    LoadAndStart();

    Transform& holder = controller->_brushModel->transform();
    ASSERT_EQ(holder.childCount(), 1) << "the default brush went, the bought one is in its place";
    SceneObject* model = holder.GetChild(0)->sceneObject();
    EXPECT_EQ(model->name(), "Store/BrushStoreItem_2 Model");
    auto* settings = model->GetComponent<BrushModelSettings>();
    ASSERT_NE(settings, nullptr);
    auto* painter = FindObjectOfType<Paintter>();
    ASSERT_NE(painter, nullptr);
    // Compares pointers: the painter has to hold this very model's hit object, since an
    // equal-looking one from another brush would paint from the wrong place.
    ASSERT_EQ(painter->BrushHit(), settings->BrushHit()) << "the painter listens to the new tip";
    EXPECT_EQ(controller->BoneTip(), settings->BoneTip());
    EXPECT_EQ(FindObjectsOfType<BrushHit>().size(), 1u) << "the old tip is gone";
    int newHits = 0;
    settings->BrushHit()->OnHit.Add([&](Vec3) { ++newHits; });

    auto* wall = FindObjectOfType<PaintableTexture>();
    ASSERT_NE(wall, nullptr);
    // A copy is needed because the wall's own texture changes as the stroke paints; the loop below
    // compares the two texel by texel.
    const std::unique_ptr<Texture> before = wall->GetReadableCopy();
    bool started = false;
    BrushController::OnStartedPainting.Add([&] { started = true; });
    input.QueueDown(ScriptedInputSource::ReferenceToPixels(W::ScriptPoint({0.f, -300.f})));
    // The press is held for at most 120 steps, two seconds at 60 steps a second, and the loop ends
    // as soon as painting starts.
    for (int i = 0; i < 120 && !started; ++i) engine.Step(kDt);
    ASSERT_TRUE(started) << "the brush went down";
    engine.RunFrames(20, kDt);
    // Taken while the press is still held, so the tip is where it painted and not where the brush
    // goes after the release.
    const Vec3 tipOnWall = WallPointUnder(*Camera::main(), settings->BrushHit()->transform().position());
    input.QueueUp();
    engine.RunFrames(30, kDt);
    EXPECT_GT(newHits, 0) << "the new tip touched the wall";

    // The paint lies around the point under the new tip, within the brush's reach.
    const float reach = controller->_brush->GetComponent<Brush>()->Thickness() * 2.f;
    int painted = 0, far = 0;
    const Texture* after = wall->texture();
    // Only colour channels are compared, so a change in alpha alone does not count as paint. Each
    // changed texel is taken to world space and measured in x and y from the tip's wall point;
    // with a thickness of 0.3, one 0.7 away exceeds the reach of 0.6 and counts as far.
    wall->texelMap()->ForEachSample([&](const TexelSample& s) {
        const Rgba8 a = before->GetPixel(s.x, s.y), b = after->GetPixel(s.x, s.y);
        if (a.r == b.r && a.g == b.g && a.b == b.b) return;
        ++painted;
        if (glm::distance(Vec2(wall->transform().TransformPoint(s.position)), Vec2(tipOnWall)) > reach) ++far;
    });
    // Without this check, a stroke that painted nothing would also pass the far == 0 test.
    EXPECT_GT(painted, 0);
    EXPECT_EQ(far, 0) << "no paint away from the new tip";
}

TEST_F(LevelStoreTools, AFreshStartPutsTheFirstModelsInPlace) {
    LoadAndStart();
    EXPECT_EQ(controller->_brushModel->transform().GetChild(0)->sceneObject()->name(), "Store/BrushStoreItem_1 Model");
    // Passing true includes inactive objects, which matters because LoadAndStart leaves the level
    // with the brush out instead of the tape machine.
    auto* machine = FindObjectOfType<TapeMachineController>(true);
    ASSERT_NE(machine, nullptr);
    Transform& holder = machine->_tapeModel->transform();
    ASSERT_EQ(holder.childCount(), 1);
    SceneObject* model = holder.GetChild(0)->sceneObject();
    EXPECT_EQ(model->name(), "Store/TapeMachineStoreItem_1 Model");
    EXPECT_EQ(machine->TapeTop(), model->GetComponent<TapeMachineModelSettings>()->TapeTop());
    // No screen was up: the level read its own catalogue, which owns and
    // selects each category's first item on a first start.
    EXPECT_EQ(SettingsStore::Instance().GetInt("BrushStoreItem_Purchased_1"), 1);
    // SetUp emptied the settings and this test opens no store, so a 1 here was written while the
    // level loaded and started.
    EXPECT_EQ(SettingsStore::Instance().GetInt("TapeMachineStoreItem_Selected_1"), 1);
}

TEST_F(LevelStoreTools, TheSecondTapeMachineIsTheOneInTheRig) {
    DF::Core::GamePrefs::SetGameCoin(1000);
    // Buys from category 1, the tape machines, and has to come before LoadAndStart because the rig
    // gets its model at the level's start.
    BuySecond(OpenStore(), 1);
    LoadAndStart();
    auto* machine = FindObjectOfType<TapeMachineController>(true);
    ASSERT_NE(machine, nullptr);
    Transform& holder = machine->_tapeModel->transform();
    ASSERT_EQ(holder.childCount(), 1);
    SceneObject* model = holder.GetChild(0)->sceneObject();
    EXPECT_EQ(model->name(), "Store/TapeMachineStoreItem_2 Model");
    // The controller must refer to the roll inside the bought model; a reference kept from the
    // default machine would differ here.
    EXPECT_EQ(machine->TapeTop(), model->GetComponent<TapeMachineModelSettings>()->TapeTop()) << "its roll spins";
    EXPECT_NE(model->GetComponent<BoxCollider>(), nullptr) << "the tape guide still sees the machine";
}
