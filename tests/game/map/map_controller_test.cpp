#include "game/map/map_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/operation_manager.h"
#include "map_fixture.h"

namespace {

class MapControllerTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        for (auto* e : {&MapController::OnOpeningMap, &MapController::OnOpenedMap, &MapController::OnLoadingNextMap,
                        &MapController::OnLoadedNextMap}) {
            static const char* names[] = {"opening", "opened", "loading next", "loaded next"};
            const char* name = names[e == &MapController::OnOpeningMap      ? 0
                                     : e == &MapController::OnOpenedMap     ? 1
                                     : e == &MapController::OnLoadingNextMap ? 2
                                                                             : 3];
            e->Add([this, name] { journal.push_back(name); });
        }
    }
    std::string CurrentMapName() const { return controller->CurrentMap() ? controller->CurrentMap()->name() : ""; }

    std::vector<std::string> journal;
};

TEST_F(MapControllerTest, PicksTheStoredMapByThePositiveRemainder) {
    struct Case {
        bool stored;
        int savedMap;
        const char* shown;
    };
    for (auto c : {Case{false, 0, "A"}, Case{true, 1, "B"}, Case{true, 4, "B"}, Case{true, 5, "C"}, Case{true, -1, "C"},
                   Case{true, -7, "C"}, Case{true, -3, "A"}}) {
        SCOPED_TRACE(testing::Message() << c.savedMap);
        Engine local;
        SettingsStore::Instance().DeleteAll();
        if (c.stored) SettingsStore::Instance().SetInt("SavedMap", c.savedMap);
        MakeController({MakeMap("A", 1), MakeMap("B", 1), MakeMap("C", 1)});
        EXPECT_EQ(CurrentMapName(), c.shown);
        EXPECT_EQ(controller->CurrentMap()->transform().parent(), &controller->transform());
    }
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
    for (const Case& c : {Case{0, 1, "B"}, Case{2, 3, "B"}, Case{1, 1, "B"}}) {
        SCOPED_TRACE(c.saved);
        Engine local;
        SettingsStore::Instance().DeleteAll();
        SettingsStore::Instance().SetInt("SavedMap", c.saved);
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
    controller->LoadNextLevel();
    Run(1.f);
    EXPECT_EQ(CurrentMapName(), "C");
    EXPECT_EQ(MapController::MapIndex(), 2) << "on from the map shown, not the one that was missing";
    EXPECT_EQ(controller->ShownMapIndex(), 2);
}

TEST_F(MapControllerTest, ALevelHidesTheMapAndItsEndBringsThePlayerBackBesideThePanel) {
    MakeTransitions(0.5f);
    MakeCameras();
    MakePlayer({10.f, 0.25f, 10.f});
    MakeController({MakeMap("A", 2)});
    Run(0.1f);
    LevelLoader* zone = Zones()[1];
    const Vec3 panel = zone->_levelPanelController->transform().position();
    zone->LoadFirstLevel();
    Ref<LevelSettings> instance(zone->LoadedInstance());
    ASSERT_TRUE(instance);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(controller->CurrentMap()->activeSelf());
    EXPECT_EQ(controller->_currentLevel.get(), instance.get());
    EXPECT_EQ(controller->_levelPanelPos, panel);

    player->transform().SetPosition({3.f, 0.5f, 3.f});  // the height it has when hidden
    ScoreLoadedLevel(zone, true);
    cameras->SetCameraEase(CameraBlendStyle::EaseInOut, 2.f);
    OperationManager::OnFinishedOperations.Raise();
    Run(0.4f);
    EXPECT_TRUE(journal.empty()) << "nothing changes before the screen is covered";
    EXPECT_FALSE(player->activeSelf());
    Run(0.2f);
    EXPECT_EQ(journal, (std::vector<std::string>{"opening"}));
    EXPECT_TRUE(controller->CurrentMap()->activeSelf());
    EXPECT_TRUE(player->activeSelf());
    const Vec3 at = player->transform().position();
    EXPECT_NEAR(at.x, panel.x - 2.2f, 1e-5f);
    EXPECT_NEAR(at.y, 0.5f, 1e-5f);
    EXPECT_NEAR(at.z, panel.z - 2.2f, 1e-5f);
    EXPECT_EQ(characterCamera->Priority, 10);
    EXPECT_EQ(nextLevelCamera->Priority, 0);
    EXPECT_EQ(brain->defaultBlend.style, CameraBlendStyle::Cut);
    EXPECT_FALSE(zone->IsOpenZone()) << "the won zone blocked while the screen was still covered";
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
    player->transform().SetPositionAndRotation({7.f, 1.f, 7.f}, math::Euler(0.f, 200.f, 0.f));

    MapPanelController::OnEnteredZone.Raise();
    Run(0.6f);
    EXPECT_EQ(SettingsStore::Instance().GetInt("SavedMap"), 2);
    EXPECT_EQ(CurrentMapName(), "A") << "after the last map the first comes again";
    EXPECT_NE(controller->CurrentMap(), old);
    EXPECT_EQ(journal, (std::vector<std::string>{"loading next"}));
    EXPECT_NEAR(glm::distance(player->transform().position(), Vec3(1.f, 0.f, 2.f)), 0.f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(player->transform().rotation(), math::Euler(0.f, 30.f, 0.f))), 1.f, 1e-5f);
    Run(0.6f);
    EXPECT_EQ(journal, (std::vector<std::string>{"loading next", "loaded next"}));
    EXPECT_EQ(controller->_currentMap.get()->transform().parent(), &controller->transform());
    EXPECT_EQ(NextPanel()->_levels.size(), 1u) << "the new panel counts only its own map's zones";
}

TEST_F(MapControllerTest, CloseAndOpenMapHideAndShowTheCurrentMap) {
    MakeController({MakeMap("A", 1)});
    controller->CloseMap();
    EXPECT_FALSE(controller->CurrentMap()->activeSelf());
    controller->OpenMap();
    EXPECT_TRUE(controller->CurrentMap()->activeSelf());
}

}  // namespace
