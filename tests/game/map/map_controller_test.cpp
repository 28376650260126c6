/*
 * Checks which map is on show and how the game moves between map, level, next map and shop. The
 * map follows from the "SavedMap" number, whose positive remainder by the number of maps picks a
 * template; the number itself keeps growing and also names the zones' played marks. Most moves
 * start from a raised event and go through a timed cover, so tests run for part of the cover, look
 * at the state, and then run past its end. The journal records the order of the controller's four
 * map events.
 */
#include "game/map/map_controller.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/economy/shop_manager.h"
#include "game/extras/fail_replay_pass.h"
#include "game/ui/ui_controller.h"
#include "game/level/operation_manager.h"
#include "map_fixture.h"
#include "platform/scene/find.h"

namespace {

class MapControllerTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        for (auto* e : {&MapController::OnOpeningMap, &MapController::OnOpenedMap, &MapController::OnLoadingNextMap,
                        &MapController::OnLoadedNextMap}) {
            // The events are told apart by address, since the loop sees four pointers of one type.
            // The names are string literals, so the pointer each handler copies stays valid after
            // the loop.
            static const char* names[] = {"opening", "opened", "loading next", "loaded next"};
            const char* name = names[e == &MapController::OnOpeningMap      ? 0
                                     : e == &MapController::OnOpenedMap     ? 1
                                     : e == &MapController::OnLoadingNextMap ? 2
                                                                             : 3];
            e->Add([this, name] { journal.push_back(name); });
        }
    }
    std::string CurrentMapName() const { return controller->CurrentMap() ? controller->CurrentMap()->name() : ""; }

    // A map of two zones behind a half-second cover, with the cameras and
    // the character; the second zone's level is played.
    LevelLoader* PlaySecondZone() {
        MakeTransitions(0.5f);
        MakeCameras();
        MakePlayer({10.f, 0.25f, 10.f});
        MakeController({MakeMap("A", 2)});
        Run(0.1f);
        // The second zone is used so that a test can tell a return to the right zone from a return
        // to the first one.
        LevelLoader* zone = Zones()[1];
        zone->LoadFirstLevel();
        return zone;
    }

    std::vector<std::string> journal;
};

TEST_F(MapControllerTest, PicksTheStoredMapByThePositiveRemainder) {
    struct Case {
        bool stored;
        int savedMap;
        const char* shown;
    };
    // With three maps 4 gives remainder 1, so B. C++ keeps the sign of the dividend: -7 % 3 is -1,
    // which must be lifted to 2, so C, while -3 gives 0, so A. With nothing stored the first map
    // is shown.
    for (auto c : {Case{false, 0, "A"}, Case{true, 1, "B"}, Case{true, 4, "B"}, Case{true, 5, "C"}, Case{true, -1, "C"},
                   Case{true, -7, "C"}, Case{true, -3, "A"}}) {
        SCOPED_TRACE(testing::Message() << c.savedMap);
        Engine local;
        // The store is a single shared instance, so the number saved for the previous case must go
        // before the case with nothing stored can mean anything.
        SettingsStore::Instance().DeleteAll();
        if (c.stored) SettingsStore::Instance().SetInt("SavedMap", c.savedMap);
        MakeController({MakeMap("A", 1), MakeMap("B", 1), MakeMap("C", 1)});
        EXPECT_EQ(CurrentMapName(), c.shown);
        EXPECT_EQ(controller->CurrentMap()->transform().parent(), &controller->transform());
    }
    // No maps means nothing to divide by, so the index is -1 instead of a remainder by zero.
    EXPECT_EQ(MapController::TemplateIndex(3, 0), -1);
}

TEST_F(MapControllerTest, NoMapsIsALoggedErrorNotACrash) {
    MakePlayer();
    MakeController({});
    Run(0.1f);
    EXPECT_EQ(controller->CurrentMap(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no maps"));
}

TEST_F(MapControllerTest, AMapThatCouldNotBeBuiltIsReplacedByTheFirstMap) {
    SettingsStore::Instance().SetInt("SavedMap", 1);
    MakeController({MakeMap("A", 1), nullptr});
    EXPECT_EQ(CurrentMapName(), "A");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "map 1 is missing; showing A instead"));
}

// The stored map cannot be built: the next one is shown under its own
// index, so it neither inherits the missing map's played marks nor stores
// its wins under them, and the next map after it is the one after it.
TEST_F(MapControllerTest, AMapShownInPlaceOfAMissingOneKeepsItsOwnMarks) {
    struct Case {
        int saved;
        int shownIndex;
        const char* shown;
    };
    // The templates are {missing, B}. Saved 0 names the missing one and moves on to 1. Saved 2 has
    // remainder 0, also missing, and moves on to 3, not back to 1. Saved 1 names B directly.
    for (const Case& c : {Case{0, 1, "B"}, Case{2, 3, "B"}, Case{1, 1, "B"}}) {
        SCOPED_TRACE(c.saved);
        Engine local;
        SettingsStore::Instance().DeleteAll();
        SettingsStore::Instance().SetInt("SavedMap", c.saved);
        // For 0 and 2 this mark belongs to the missing map, so B's zone must read as not played.
        // For 1 it is B's own mark and must be found.
        MarkWon(c.saved, "Zone1");  // the missing map's own win
        MakeController({nullptr, MakeMap("B", 1)});
        EXPECT_EQ(CurrentMapName(), c.shown);
        EXPECT_EQ(controller->ShownMapIndex(), c.shownIndex);
        LevelLoader* zone = Zones()[0];
        EXPECT_EQ(zone->PlayedKey(), "PlayedLevel_" + std::to_string(c.shownIndex) + "_Zone1");
        EXPECT_EQ(zone->IsPlayed(), c.saved == c.shownIndex) << "only its own marks";
    }
}

TEST_F(MapControllerTest, TheNextMapFollowsTheMapShown) {
    MakeTransitions(0.1f);
    MakeCameras();
    MakePlayer();
    SettingsStore::Instance().SetInt("SavedMap", 0);
    MakeController({nullptr, MakeMap("B", 1), MakeMap("C", 1)});
    Run(0.1f);
    ASSERT_EQ(CurrentMapName(), "B");
    // Counting from the stored 0 would give 1, which is B again. Counting from the shown index 1
    // gives 2, which is C.
    controller->LoadNextLevel();
    Run(1.f);
    EXPECT_EQ(CurrentMapName(), "C");
    EXPECT_EQ(MapController::MapIndex(), 2) << "on from the map shown, not the one that was missing";
    EXPECT_EQ(controller->ShownMapIndex(), 2);
}

TEST_F(MapControllerTest, ALevelHidesTheMapAndItsEndBringsThePlayerBackBesideThePanel) {
    LevelLoader* zone = PlaySecondZone();
    const Vec3 panel = zone->_levelPanelController->transform().position();
    // A Ref turns null when its object is destroyed, which is how the end of the test can see that
    // the level is gone.
    Ref<LevelSettings> instance(zone->LoadedInstance());
    ASSERT_TRUE(instance);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(controller->CurrentMap()->activeSelf());
    EXPECT_EQ(controller->_currentLevel.get(), instance.get());
    EXPECT_EQ(controller->_levelPanelPos, panel);

    player->transform().SetPosition({3.f, 0.5f, 3.f});  // the height it has when hidden
    ScoreLoadedLevel(zone, true);
    // Sets a slow blend on purpose: the check for Cut below then proves that the return to the map
    // changed it, so the camera does not glide while the screen clears.
    cameras->SetCameraEase(CameraBlendStyle::EaseInOut, 2.f);
    OperationManager::OnFinishedOperations.Raise();
    // The cover takes 0.5 s to close. At 0.4 s the old scene must be untouched; at 0.6 s, after
    // the next run, the swap has been made behind it.
    Run(0.4f);
    EXPECT_TRUE(journal.empty()) << "nothing changes before the screen is covered";
    EXPECT_FALSE(player->activeSelf());
    Run(0.2f);
    EXPECT_EQ(journal, (std::vector<std::string>{"opening"}));
    EXPECT_TRUE(controller->CurrentMap()->activeSelf());
    EXPECT_TRUE(player->activeSelf());
    const Vec3 at = player->transform().position();
    // The character is set 2.2 units back from the panel in x and z, off the zone itself, and
    // keeps its own height of 0.5 instead of taking the panel's.
    EXPECT_NEAR(at.x, panel.x - 2.2f, 1e-5f);
    EXPECT_NEAR(at.y, 0.5f, 1e-5f);
    EXPECT_NEAR(at.z, panel.z - 2.2f, 1e-5f);
    EXPECT_EQ(characterCamera->Priority, 10);
    EXPECT_EQ(nextLevelCamera->Priority, 0);
    EXPECT_EQ(brain->defaultBlend.style, CameraBlendStyle::Cut);
    EXPECT_FALSE(zone->IsOpenZone()) << "the won zone blocked while the screen was still covered";
    // Brings the total to 1.2 s, past the 0.5 s of closing and the 0.5 s of opening.
    Run(0.6f);
    EXPECT_EQ(journal, (std::vector<std::string>{"opening", "opened"}));
    EXPECT_FALSE(instance) << "the level is gone";
}

TEST_F(MapControllerTest, TheNextMapIsStoredAsIndexPlusOneAndTheMapsCycle) {
    MakeTransitions(0.5f);
    MakePlayer({1.f, 0.f, 2.f});
    player->transform().SetRotation(math::Euler(0.f, 30.f, 0.f));
    SettingsStore::Instance().SetInt("SavedMap", 1);
    MakeController({MakeMap("A", 1), MakeMap("B", 1)});
    Run(0.1f);
    ASSERT_EQ(CurrentMapName(), "B");
    SceneObject* old = controller->CurrentMap();
    // Moves the character away from its starting place and heading, so that finding it back there
    // shows the next map resets it.
    player->transform().SetPositionAndRotation({7.f, 1.f, 7.f}, math::Euler(0.f, 200.f, 0.f));

    MapPanelController::OnEnteredZone.Raise();
    Run(0.6f);
    // The stored number is 1 + 1 = 2 and is not reduced to 0; the remainder 2 % 2 = 0 is what
    // picks A.
    EXPECT_EQ(SettingsStore::Instance().GetInt("SavedMap"), 2);
    EXPECT_EQ(CurrentMapName(), "A") << "after the last map the first comes again";
    // The old pointer is compared as an address and not followed, because the map it named has
    // been replaced.
    EXPECT_NE(controller->CurrentMap(), old);
    EXPECT_EQ(journal, (std::vector<std::string>{"loading next"}));
    EXPECT_NEAR(glm::distance(player->transform().position(), Vec3(1.f, 0.f, 2.f)), 0.f, 1e-5f);
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is 1 when the headings agree.
    EXPECT_NEAR(std::abs(glm::dot(player->transform().rotation(), math::Euler(0.f, 30.f, 0.f))), 1.f, 1e-5f);
    Run(0.6f);
    EXPECT_EQ(journal, (std::vector<std::string>{"loading next", "loaded next"}));
    EXPECT_EQ(controller->_currentMap.get()->transform().parent(), &controller->transform());
    EXPECT_EQ(NextPanel()->_levels.size(), 1u) << "the new panel counts only its own map's zones";
}

// One more each time; the largest int has no one more, so the number goes
// round to the smallest that names the template one more would name.
TEST(MapControllerIndex, TheNextMapNumberIsOneMoreOrWrapsToTheFollowingTemplate) {
    struct Case {
        int index, maps, next;
    };
    const int top = std::numeric_limits<int>::max();
    // With a 32-bit int the top is 2147483647, which has remainder 1 by 3, so the next number is
    // 2. By 2 the remainder is also 1, so the next is 0. For -4 of 3 the template is 2, and -3
    // names template 0, the one that follows it.
    for (const Case c : {Case{0, 2, 1}, Case{5, 3, 6}, Case{top - 1, 3, top}, Case{top, 3, (top % 3 + 1) % 3},
                         Case{top, 2, 0}, Case{top, 1, 0}, Case{-4, 3, -3}}) {
        SCOPED_TRACE(testing::Message() << c.index << " of " << c.maps);
        const int next = MapController::NextMapIndex(c.index, c.maps);
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(MapController::TemplateIndex(next, c.maps),
                  (MapController::TemplateIndex(c.index, c.maps) + 1) % c.maps) << "the following template";
    }
}

TEST_F(MapControllerTest, TheNextMapAfterTheLargestNumberIsTheFollowingTemplate) {
    MakeTransitions(0.5f);
    MakePlayer({1.f, 0.f, 2.f});
    const int top = std::numeric_limits<int>::max();
    SettingsStore::Instance().SetInt("SavedMap", top);  // names B of A, B, C
    MakeController({MakeMap("A", 1), MakeMap("B", 1), MakeMap("C", 1)});
    Run(0.1f);
    ASSERT_EQ(CurrentMapName(), "B");
    MapPanelController::OnEnteredZone.Raise();
    Run(1.2f);
    EXPECT_EQ(CurrentMapName(), "C");
    // Adding one to the largest int would overflow, so the smallest number naming C is stored
    // instead.
    EXPECT_EQ(SettingsStore::Instance().GetInt("SavedMap"), 2);
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

// The fail panel's restart plays the level lost last again from its own
// zone: covered, a fresh copy, the map and the character hidden again.
TEST_F(MapControllerTest, TheRestartPlaysTheLostLevelAgainFromItsZone) {
    LevelLoader* zone = PlaySecondZone();
    Ref<LevelSettings> first(zone->LoadedInstance());
    ScoreLoadedLevel(zone, false);
    OperationManager::OnFinishedOperations.Raise();
    // At 0.2 s the cover is still closing over the lost level, so the restart arrives in the
    // middle of another transition and has to wait its turn.
    Run(0.2f);
    FailReplayPass::OnReplayLevel.Raise();  // pressed while the way back is still covered
    // At 1.2 s the way back is over, and the restart's own cover has not yet closed, so the
    // character is still to be seen. One second later the fresh level has been loaded.
    Run(1.f);
    ASSERT_TRUE(player->activeSelf()) << "the restart waits for the map to be uncovered";
    EXPECT_FALSE(first) << "the lost level is gone";
    Run(1.f);
    ASSERT_NE(zone->LoadedInstance(), nullptr) << "a fresh copy of the same zone's level";
    EXPECT_EQ(controller->_currentLevel.get(), zone->LoadedInstance());
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(controller->CurrentMap()->activeSelf());
    EXPECT_EQ(Zones()[0]->LoadedInstance(), nullptr) << "no other zone's level";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Map: Zone2 plays its level again"));

    // A second restart while that level is played is refused.
    FailReplayPass::OnReplayLevel.Raise();
    // Long enough for a whole transition, so a second copy would have turned up by now if the
    // restart had been accepted.
    Run(1.2f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the restart is ignored"));
    EXPECT_EQ(FindObjectsOfType<LevelSettings>().size(), 1u) << "one copy of the level";
}

TEST_F(MapControllerTest, ARestartWithNoLevelPlayedIsALoggedErrorAndNothingLoads) {
    MakeController({MakeMap("A", 1)});
    Run(0.1f);
    FailReplayPass::OnReplayLevel.Raise();
    Run(0.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "there is nothing to restart"));
    EXPECT_EQ(Zones()[0]->LoadedInstance(), nullptr);
}

// The shop opened from a level's start screen hides the level (the map is
// hidden already) and closes on that start screen: the map stays hidden and
// the level's camera is live again. From the map it hides and shows the map.
TEST_F(MapControllerTest, TheShopOpenedFromALevelClosesOnItsStartScreen) {
    MakeCameras();
    auto* finishCamera = SceneObject::Create("FinishCam")->AddComponent<VirtualCamera>();
    // Gives the camera manager a level camera to return to; its priority is checked after the shop
    // closes.
    cameras->_cameras.push_back({finishCamera, CameraType::FinishCamera});
    MakePlayer();
    MakeController({MakeMap("A", 1)});
    Run(0.1f);
    SceneObject* map = controller->CurrentMap();
    ShopManager::OnEnterShop.Raise();
    EXPECT_FALSE(map->activeSelf());
    ShopManager::OnExitShop.Raise();
    EXPECT_TRUE(map->activeSelf()) << "opened from the map, the map comes back";

    LevelLoader* zone = Zones()[0];
    zone->LoadFirstLevel();
    SceneObject* level = zone->LoadedInstance()->sceneObject();
    // The level's screens, as the level builder wires them.
    auto* screensObject = SceneObject::Create("UI Controller", &level->transform());
    // The object sleeps while its screens are wired and is woken afterwards, so that the
    // controller starts with both references set.
    screensObject->SetActive(false);
    auto* screens = screensObject->AddComponent<UIController>();
    screens->_levelStartUI.Reset(SceneObject::Create("Level Start Screen", &level->transform()));
    screens->_levelUI.Reset(SceneObject::Create("Tool Menu", &level->transform()));
    screensObject->SetActive(true);
    Run(0.1f);
    ASSERT_TRUE(screens->_levelStartUI->activeSelf());

    ShopManager::OnEnterShop.Raise();
    EXPECT_FALSE(level->activeSelf()) << "the level hides behind the shop";
    EXPECT_FALSE(map->activeSelf());
    // Makes the shop's camera live, as an open shop would, so that the finish camera's priority at
    // the end shows a real switch back.
    cameras->SwitchToCamera(CameraType::ShopCamera);
    ShopManager::OnExitShop.Raise();
    EXPECT_TRUE(level->activeSelf());
    EXPECT_TRUE(screens->_levelStartUI->activeSelf()) << "back on the start screen";
    EXPECT_FALSE(screens->_levelUI->activeSelf());
    EXPECT_FALSE(map->activeSelf()) << "the map stays hidden under the level";
    EXPECT_FALSE(player->activeSelf());
    EXPECT_EQ(finishCamera->Priority, CameraManager::kLivePriority);
    EXPECT_EQ(characterCamera->Priority, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Map: the shop closes on "));
}

TEST_F(MapControllerTest, CloseAndOpenMapHideAndShowTheCurrentMap) {
    MakeController({MakeMap("A", 1)});
    // Both calls act at once, with no cover to wait for, so the state is checked without running a
    // frame.
    controller->CloseMap();
    EXPECT_FALSE(controller->CurrentMap()->activeSelf());
    controller->OpenMap();
    EXPECT_TRUE(controller->CurrentMap()->activeSelf());
}

}  // namespace
