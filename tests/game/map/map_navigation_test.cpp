/*
 * Checks which level cursors MapNavigation shows after each map event, how it swaps them when the
 * map changes, and how the off-screen indicator follows them. The navigation tests build the
 * MapController first, then the navigation, and run a frame before raising events or reading the
 * targets. A separate test at the end moves the stored level and map number through
 * ProgressController.
 */
#include "game/map/map_navigation.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/level/game_manager.h"
#include "game/level/prefs.h"
#include "game/map/level_popup_controller.h"
#include "game/unplaced/progress_controller.h"
#include "map_fixture.h"
#include "platform/render/target_indicator.h"

namespace {

class MapNavigationTest : public MapFixture {
protected:
    // The object stays inactive while the component is added, so MapNavigation first becomes
    // active with its last cursor already assigned.
    MapNavigation* MakeNavigation() {
        auto* last = SceneObject::Create("LastCursor");
        last->SetActive(false);
        auto* o = SceneObject::Create("Navigation");
        o->SetActive(false);
        navigation = o->AddComponent<MapNavigation>();
        navigation->_lastTarget.Reset(last);
        o->SetActive(true);
        return navigation;
    }
    // One flag for each target, in order, so comparing the result also checks how many there are;
    // an empty reference counts as hidden.
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (auto& t : navigation->_targets) out.push_back(t && t->activeSelf());
        return out;
    }

    MapNavigation* navigation = nullptr;
};

TEST_F(MapNavigationTest, CollectsTheMapsCursorsAndHidesThemUntilAskedToShow) {
    MakeController({MakeMap("A", 3)});
    MakeNavigation();
    engine.RunFrames(1, kDt);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    LevelPopupController::OnClickBackButton.Raise();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
    LevelLoader::OnEnteredZone.Raise(LevelLoader::DTO{});
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    GameManager::OnStartGame.Raise();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
}

TEST_F(MapNavigationTest, CursorsOfBlockedPanelsStayHiddenWhenTheOthersShow) {
    MakeController({MakeMap("A", 3)});
    MakeNavigation();
    engine.RunFrames(1, kDt);
    Zones()[1]->_levelPanelController->OpenBlocking();
    navigation->OpenCursors();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, true}));
}

TEST_F(MapNavigationTest, TheNextMapsCursorsReplaceTheOldOnes) {
    MakeTransitions(0.5f);
    MakeController({MakeMap("A", 3), MakeMap("B", 2)});
    MakeNavigation();
    engine.RunFrames(1, kDt);
    MapPanelController::OnEnteredZone.Raise();
    Run(1.2f);
    ASSERT_EQ(controller->CurrentMap()->name(), "B");
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true}));
    // Two visible targets could still be cursors of map A, so each one's parentage is checked too.
    for (auto& t : navigation->_targets) EXPECT_TRUE(t->transform().IsChildOf(&controller->CurrentMap()->transform()));
}

TEST_F(MapNavigationTest, TheLastCursorShowsWhenTheLevelCountDoesNotMatchTheCursors) {
    struct Case {
        int currentLevel;
        bool shown;
    };
    // With five cursors, 25 and 5 keep the last cursor hidden and 3 shows it. 0 shows it as well,
    // though it is also a multiple of five, so a bare remainder test would not pass.
    for (auto c : {Case{25, false}, Case{5, false}, Case{0, true}, Case{3, true}}) {
        SCOPED_TRACE(c.currentLevel);
        Engine local;
        // Clearing has to come before the level is stored, or it would wipe the value this case
        // depends on.
        SettingsStore::Instance().DeleteAll();
        Prefs::SetCurrentLevel(c.currentLevel);
        MakeController({MakeMap("A", 5)});
        MakeNavigation();
        local.RunFrames(1, kDt);
        MapController::OnOpenedMap.Raise();
        EXPECT_EQ(navigation->_lastTarget->activeSelf(), c.shown);
    }
}

TEST_F(MapNavigationTest, CursorsAreTrackedByTheOffScreenIndicatorWhileActive) {
    auto* indicator = SceneObject::Create("Indicator")->AddComponent<TargetIndicator>();
    MakeController({MakeMap("A", 2)});
    MakeNavigation();
    engine.RunFrames(1, kDt);
    ASSERT_EQ(indicator->targets.size(), 2u);
    for (auto& t : navigation->_targets) EXPECT_NE(indicator->Find(&t->transform()), nullptr);
    Destroy(controller->CurrentMap());
    engine.RunFrames(1, kDt);
    EXPECT_TRUE(indicator->targets.empty()) << "a cursor that goes with its map stops being tracked";
}

TEST(ProgressController, MovesTheStoredProgressWithoutReloading) {
    Engine engine;
    SettingsStore::Instance().DeleteAll();
    auto* progress = SceneObject::Create("Progress")->AddComponent<ProgressController>();
    Prefs::SetCurrentLevel(4);
    progress->IncreaseLevel();
    progress->IncreaseLevel();
    progress->DecreaseLevel();
    EXPECT_EQ(Prefs::CurrentLevel(), 5);
    // SetMap stores one less than _map and then zeroes it: 3 stores 2, and a second call with no
    // new value stores -1.
    progress->_map = 3;
    progress->SetMap();
    EXPECT_EQ(SettingsStore::Instance().GetInt("SavedMap"), 2);
    EXPECT_EQ(progress->_map, 0);
    progress->SetMap();
    EXPECT_EQ(SettingsStore::Instance().GetInt("SavedMap"), -1) << "the debug control may store a negative map";
    // A negative stored map still picks a template: -1 among five wraps round to the last index,
    // 4.
    EXPECT_EQ(MapController::TemplateIndex(-1, 5), 4);
}

}  // namespace
