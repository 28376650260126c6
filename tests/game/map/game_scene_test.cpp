#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/accuracy/accuracy_calculator_manager.h"
#include "game/economy/inventory_manager.h"
#include "game/level/camera_manager.h"
#include "game/level/game_manager.h"
#include "game/level/level_loader.h"
#include "game/level/level_settings.h"
#include "game/level/level_timers.h"
#include "game/level/prefs.h"
#include "game/level/transitions_controller.h"
#include "game/map/game_scene.h"
#include "game/map/map_controller.h"
#include "game/map/map_file.h"
#include "game/map/level_popup_controller.h"
#include "game/ui/input_manager.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/render/camera_brain.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/find.h"
#include "platform/scene/game_scenes.h"
#include "platform/scene/scene_json.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"
#include "platform/util/random.h"
#include "support/temp_folder.h"
#include "platform/scene/content_paths.h"

// The game scene in-process, the first level's tutorial over so the map
// shows: one of each scene-wide service, whatever levels come and go; a
// level created from its zone brings none of its own, shows its finished
// room uncovered, and uses its own scoring, not its template's.

namespace {

constexpr float kDt = 1.f / 60.f;

class GameScene : public testing::Test {
protected:
    void SetUp() override {
        SettingsStore::Instance().DeleteAll();
        Prefs::SetLevelTutorial(0);
        Screen::ResetSize();
        Random::Seed(0);
        engine = std::make_unique<Engine>();
        RegisterGameScenes(engine->scenes());
        ASSERT_TRUE(engine->scenes().LoadScene(kGameSceneName));
        engine->RunSeconds(0.5f, kDt);
        map = FindObjectOfType<MapController>();
        ASSERT_NE(map, nullptr);
    }
    void TearDown() override {
        engine.reset();
        SettingsStore::Instance().DeleteAll();
    }

    // The zone of a level file's name on the current map.
    LevelLoader* Zone(const std::string& zoneName) {
        for (auto* zone : map->CurrentMap()->GetComponentsInChildren<LevelLoader>())
            if (zone->sceneObject()->name() == zoneName) return zone;
        return nullptr;
    }

    // Every active component of a kind, as a player's game would have them.
    template <class T>
    static size_t Live() {
        return FindObjectsOfType<T>().size();
    }

    // The cameras the camera manager switches, by name, in its order.
    static std::vector<std::string> CameraNames() {
        std::vector<std::string> names;
        for (const auto& data : CameraManager::Instance()->_cameras)
            names.push_back(data.camera ? data.camera->sceneObject()->name() : "<gone>");
        return names;
    }

    void ExpectOneOfEachService() {
        EXPECT_EQ(Live<InputManager>(), 1u);
        EXPECT_EQ(Live<CameraManager>(), 1u);
        EXPECT_EQ(Live<TransitionsController>(), 1u);
        EXPECT_EQ(Live<LevelTimers>(), 1u);
        EXPECT_EQ(Live<InventoryManager>(), 1u);
        EXPECT_EQ(Live<CameraBrain>(), 1u);
        EXPECT_EQ(Live<Camera>(), 1u) << "one camera draws the map and the levels";
    }

    LogCapture log;
    std::unique_ptr<Engine> engine;
    MapController* map = nullptr;
};

TEST_F(GameScene, HoldsEveryShippedLevelOnceAndTheMapInPlayOrder) {
    EXPECT_EQ(map->CurrentMap()->name(), MapFileReader::kFirstMap);
    EXPECT_EQ(map->_maps.size(), MapFileReader::ShippedMaps().size());
    for (int i = 1; i <= 5; ++i) {
        const std::string name = "levels/level" + std::to_string(i);
        EXPECT_TRUE(TemplateLibrary::Current().Has(name)) << name;
        LevelLoader* zone = Zone("Zone" + std::to_string(i));
        ASSERT_NE(zone, nullptr) << i;
        EXPECT_EQ(zone->Level(), TemplateLibrary::Current().Get(name)->GetComponent<LevelSettings>()) << i;
    }
    EXPECT_EQ(FindObjectsOfType<LevelSettings>().size(), 0u) << "no level is played, none is in the scene";
    ExpectOneOfEachService();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(GameScene, ALevelStartedFromItsZoneBringsNoServicesAndShowsItsFinishedRoomUncovered) {
    LevelLoader* zone = Zone("Zone3");
    ASSERT_NE(zone, nullptr);
    LevelPopupController::OnClickStartButton.Raise(zone->Level());
    engine->RunSeconds(1.2f, kDt);  // covered, created, uncovered

    LevelSettings* level = zone->LoadedInstance();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->sceneObject()->name(), "Level3");
    EXPECT_FALSE(FindWithTag("Player")) << "the character is away while a level is played";
    ExpectOneOfEachService();
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "no second copy of a single-instance service was tried";
    EXPECT_FALSE(TransitionsController::Instance()->IsCovering());
    // The level's finished room is live, through the scene's one camera.
    VirtualCamera* live = FindObjectOfType<CameraBrain>()->ActiveVirtualCamera();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->sceneObject()->name(), "Finish Camera");
    EXPECT_EQ(live->transform().root(), &level->transform());
    // Its run scores with its own manager, not with its template's.
    auto* game = level->sceneObject()->GetComponentInChildren<GameManager>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->calculatorManager(), level->sceneObject()->GetComponentInChildren<AccuracyCalculatorManager>());
}

TEST_F(GameScene, TheLevelsCamerasLeaveWithItAndTheCharacterCameraIsLiveAgain) {
    LevelLoader* zone = Zone("Zone2");
    ASSERT_NE(zone, nullptr);
    const std::vector<std::string> onTheMap = CameraNames();
    // The shop's camera waits at its set, far from every map.
    EXPECT_EQ(onTheMap, (std::vector<std::string>{"CharacterCamera", "NextLevelCamera", "Shop Camera"}));
    LevelPopupController::OnClickStartButton.Raise(zone->Level());
    engine->RunSeconds(1.2f, kDt);
    // The map's own camera went with the map; the level's came with it.
    EXPECT_EQ(CameraNames(), (std::vector<std::string>{"CharacterCamera", "Shop Camera", "Level Camera", "Finish Camera"}));

    map->GoToMap();
    engine->RunSeconds(1.2f, kDt);
    EXPECT_EQ(zone->LoadedInstance(), nullptr);
    EXPECT_EQ(FindObjectsOfType<LevelSettings>().size(), 0u);
    // The same cameras; the map's own one is listed again as it comes back.
    std::vector<std::string> back = CameraNames(), before = onTheMap;
    std::sort(back.begin(), back.end());
    std::sort(before.begin(), before.end());
    EXPECT_EQ(back, before);
    VirtualCamera* live = FindObjectOfType<CameraBrain>()->ActiveVirtualCamera();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->sceneObject()->name(), "CharacterCamera");
    SceneObject* player = FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    const Vec3 panel = zone->sceneObject()->transform().position();
    EXPECT_NEAR(player->transform().position().x, panel.x - MapController::kBesidePanel, 1e-3f);
    EXPECT_NEAR(player->transform().position().z, panel.z - MapController::kBesidePanel, 1e-3f);
    ExpectOneOfEachService();
}

// A map file that cannot be used is refused by name, and the stored map
// number that names it shows the first map instead of nothing.
TEST(GameSceneContent, ABrokenMapIsRefusedByNameAndTheFirstMapIsShownInItsPlace) {
    const int shipped = static_cast<int>(MapFileReader::ShippedMaps().size());
    TempFolder content;
    content.Write("maps/house9.json", R"({"zones": 5})");
    ContentPaths::SetExtraRoot(content.path());
    SettingsStore::Instance().DeleteAll();
    Prefs::SetLevelTutorial(0);
    MapController::SetMapIndex(shipped);  // house9's turn, after the shipped houses
    Screen::ResetSize();
    LogCapture log;
    {
        Engine engine;
        RegisterGameScenes(engine.scenes());
        ASSERT_TRUE(engine.scenes().LoadScene(kGameSceneName));
        engine.RunSeconds(0.5f, kDt);
        auto* map = FindObjectOfType<MapController>();
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->_maps.size(), static_cast<size_t>(shipped) + 1u);
        ASSERT_NE(map->CurrentMap(), nullptr);
        EXPECT_EQ(map->CurrentMap()->name(), MapFileReader::kFirstMap);
        EXPECT_TRUE(FindWithTag("Player"));
    }
    bool named = false;
    for (const LogLine& line : log.lines())
        if (line.level == LogLevel::Error) named = named || line.text.find("house9.json") != std::string::npos;
    EXPECT_TRUE(named) << "the broken file is named";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "showing house1 instead"));
    ContentPaths::SetExtraRoot({});
    SettingsStore::Instance().DeleteAll();
}

// The maps in play order: the first house first, then by name, a number
// counting by its value.
TEST(MapFileOrder, TheFirstHouseComesFirstAndNumbersCountByValue) {
    struct Case {
        const char* a;
        const char* b;
        bool before;
    };
    for (const Case c : {Case{"house1", "house2", true}, Case{"house2", "house10", true}, Case{"house10", "house2", false},
                         Case{"garden", "house1", false}, Case{"house1", "garden", true}, Case{"garden", "house2", true},
                         Case{"house2", "house2", false}}) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        EXPECT_EQ(MapFileReader::PlayedBefore(c.a, c.b), c.before);
    }
    const std::vector<std::string> shipped = MapFileReader::ShippedMaps();
    ASSERT_FALSE(shipped.empty());
    EXPECT_EQ(shipped.front(), MapFileReader::kFirstMap);
}

}  // namespace
