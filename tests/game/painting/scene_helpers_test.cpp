/*
 * Tests three helpers of the painting scene: the marker that flies to a level's location, the
 * outline around the chosen menu item, and the switch between game and level lights. The marker
 * tests share MarkerScene, which builds a camera, a store and three locations, and they step the
 * engine by set times to see each stage of the flight. The outline and light tests read the result
 * straight after each call, with no frame in between.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/core/game_prefs.h"
#include "game/painting/light_controller.h"
#include "game/painting/marker_controller.h"
#include "game/painting/outline_controller.h"
#include "game/ui/density_item.h"
#include "game/ui/paint_item.h"
#include "game/ui/stencil_item.h"
#include "game/ui/tape_item.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "platform/scene/find.h"
#include "platform/store/settings_store.h"

using Item::DensityItem;
using Item::MenuItem;
using Item::PaintItem;
using Item::StencilItem;
using Item::TapeItem;

namespace {

constexpr float kDt = 1.f / 60;

struct MarkerScene {
    // The first member, so the engine exists before the constructor body creates objects and is
    // destroyed after the other members.
    Engine engine;
    Camera* camera = nullptr;
    MarkerController* marker = nullptr;
    SceneObject* markerObject = nullptr;
    std::vector<SceneObject*> locations;

    MarkerScene() {
        // The level number is kept in the saved settings, so a value left by an earlier test or
        // case would send the marker elsewhere.
        SettingsStore::Instance().DeleteAll();
        auto* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        markerObject = SceneObject::Create("Marker");
        // Starts hidden, so a test can see that GoToNextLocation shows it.
        markerObject->SetActive(false);
        auto* store = SceneObject::Create("Store");
        store->transform().SetPosition({-3, -2, 0});
        marker = SceneObject::Create("MarkerController")->AddComponent<MarkerController>();
        marker->_marker.Reset(&markerObject->transform());
        marker->_store.Reset(&store->transform());
        for (int i = 0; i < 3; ++i) {
            auto* l = SceneObject::Create("Location " + std::to_string(i));
            // The locations stand at x 0, 1 and 2, so each has its own point on the screen and a
            // wrong index is noticed.
            l->transform().SetPosition({static_cast<float>(i), 2.f, 0.f});
            locations.push_back(l);
            marker->_locations.emplace_back(&l->transform());
        }
    }
    // Drops the depth: the marker's position is compared in screen coordinates, while the store
    // and the locations stand in the world.
    Vec2 ScreenOf(SceneObject* o) const {
        const Vec3 p = camera->WorldToScreenPoint(o->transform().position());
        return {p.x, p.y};
    }
};

}  // namespace

TEST(MarkerController, FliesFromTheStoreToTheLevelsLocationAndWrapsAround) {
    struct Case { int levelNo; int location; };
    // With three locations the index is the zero-based level number modulo 3: level 3 gives 2 % 3
    // = 2, level 4 wraps to 3 % 3 = 0, and level 6 gives 5 % 3 = 2.
    for (auto c : {Case{1, 0}, Case{3, 2}, Case{4, 0}, Case{6, 2}}) {
        SCOPED_TRACE(c.levelNo);
        MarkerScene scene;
        DF::Core::GamePrefs::SetLevelNo(c.levelNo - 1);  // stored zero-based
        int calls = 0;
        bool shownAtCall = false;
        scene.marker->GoToNextLocation([&] {
            ++calls;
            // Remembers the marker's state at the moment of the call, since by the time the test
            // can look again the marker is hidden.
            shownAtCall = scene.markerObject->activeSelf();
        });
        EXPECT_TRUE(scene.markerObject->activeSelf());
        const Vec3 start = scene.markerObject->transform().position();
        EXPECT_NEAR(glm::distance(Vec2(start), scene.ScreenOf(FindByName("Store"))), 0.f, 1e-3f);
        // Stops 0.05 s into the shrink: the marker has arrived and must stay on the spot while it
        // shrinks, and the callback must still be waiting.
        scene.engine.RunSeconds(MarkerController::kPopTime + MarkerController::kGlideTime + 0.05f, kDt);
        const Vec3 there = scene.markerObject->transform().position();
        EXPECT_NEAR(glm::distance(Vec2(there), scene.ScreenOf(scene.locations[c.location])), 0.f, 0.5f);
        EXPECT_EQ(calls, 0);
        // Together with the 0.05 s above this passes the end of the shrink, so the callback has
        // run and the marker is hidden.
        scene.engine.RunSeconds(MarkerController::kShrinkTime, kDt);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(shownAtCall) << "called before the marker hides";
        EXPECT_FALSE(scene.markerObject->activeSelf());
        // A further second shows that the callback is not called again after the flight.
        scene.engine.RunSeconds(1.f, kDt);
        EXPECT_EQ(calls, 1);
    }
}

// The player waits through the flight after Start: it is over in about a second.
TEST(MarkerController, TheFlightTakesPopGlideAndShrink) {
    const float flight = MarkerController::kPopTime + MarkerController::kGlideTime + MarkerController::kShrinkTime;
    // A pop of 0.4 s, a glide of 1.2 s and a shrink of 0.4 s.
    EXPECT_FLOAT_EQ(MarkerController::kPopTime, 0.4f);
    EXPECT_FLOAT_EQ(MarkerController::kGlideTime, 1.2f);
    EXPECT_FLOAT_EQ(flight, 2.f);
    MarkerScene scene;
    bool done = false;
    scene.marker->GoToNextLocation([&] { done = true; });
    // Checks the end from both sides: not done at 1.9 s, done at 2.05 s.
    scene.engine.RunSeconds(flight - 0.1f, kDt);
    EXPECT_FALSE(done);
    scene.engine.RunSeconds(0.15f, kDt);
    EXPECT_TRUE(done);
    scene.marker->GoToNextLocation(nullptr);  // no callback: runs all the same
    scene.engine.RunSeconds(flight + 0.1f, kDt);
    EXPECT_FALSE(scene.markerObject->activeSelf());
}

TEST(MarkerController, WithoutLocationsItLogsAndLetsTheLevelGoOn) {
    MarkerScene scene;
    scene.marker->_locations.clear();
    // Made before the call so that the error is caught. The engine is not stepped, so the callback
    // has to run within GoToNextLocation itself; a callback that never came would leave the level
    // waiting.
    LogCapture capture;
    int calls = 0;
    scene.marker->GoToNextLocation([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "MarkerController"));
}

// The outline frames the chosen colour or size, hides for the tape tool,
// and comes back around the next colour chosen; stencils leave it be.
TEST(OutlineController, FollowsTheChosenColourOrSize) {
    Engine engine;
    auto* outline = SceneObject::Create("Outline");
    auto* controller = SceneObject::Create("OutlineController")->AddComponent<OutlineController>();
    controller->_outline.Reset(&outline->transform());
    auto* red = SceneObject::Create("Red")->AddComponent<PaintItem>();
    // Twice the normal size, so the check for a local scale of 1 shows that the outline takes on
    // its item's size instead of keeping its own.
    red->transform().SetLocalScale(Vec3(2.f));
    auto* thin = SceneObject::Create("Thin")->AddComponent<DensityItem>();
    auto* tape = SceneObject::Create("Tape")->AddComponent<TapeItem>();
    auto* star = SceneObject::Create("Star")->AddComponent<StencilItem>();
    // Gives the new components one frame before the first click is fired.
    engine.Step(kDt);

    struct Case { MenuItem* item; Transform* parent; bool shown; };
    // Moved off centre, so the check for a zero local position proves that choosing an item
    // centres the outline.
    outline->transform().SetLocalPosition({5, 5, 0});
    // The cases build on each other. Tape hides the outline but leaves it under red, and the star
    // after it does not bring it back. Thin moves and shows it, and the same star then leaves it
    // visible, so a stencil changes neither the parent nor the visibility.
    for (auto c : {Case{red, &red->transform(), true}, Case{tape, &red->transform(), false},
                   Case{star, &red->transform(), false}, Case{thin, &thin->transform(), true},
                   Case{star, &thin->transform(), true}}) {
        SCOPED_TRACE(c.item->sceneObject()->name());
        c.item->FireEvent();
        EXPECT_EQ(outline->transform().parent(), c.parent);
        EXPECT_EQ(outline->transform().localPosition(), Vec3(0.f));
        EXPECT_EQ(outline->transform().localScale(), Vec3(1.f));
        EXPECT_EQ(outline->activeSelf(), c.shown);
    }
    // A click without an item must be ignored: the outline stays shown as the last case left it.
    MenuItem::OnClick.Raise(nullptr);
    EXPECT_TRUE(outline->activeSelf());
}

TEST(LightController, LevelLightsUnlessInTheShop) {
    Engine engine;
    auto* game = SceneObject::Create("Game lights");
    auto* level = SceneObject::Create("Level lights");
    // The lights start the opposite way round from what is expected below, so the first two checks
    // prove that waking the controller switches both.
    level->SetActive(false);
    auto* o = SceneObject::Create("Lights");
    o->SetActive(false);
    auto* lights = o->AddComponent<LightController>();
    lights->_gameLight.Reset(game);
    lights->_levelLight.Reset(level);
    o->SetActive(true);
    EXPECT_FALSE(game->activeSelf());
    EXPECT_TRUE(level->activeSelf());
    // Each call must switch both lights, one on and the other off, so the pair is checked after
    // either call.
    lights->OpenGameLight();
    EXPECT_TRUE(game->activeSelf());
    EXPECT_FALSE(level->activeSelf());
    lights->OpenLevelLight();
    EXPECT_FALSE(game->activeSelf());
    EXPECT_TRUE(level->activeSelf());
}
