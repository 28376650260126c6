#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/autoplay/game_autoplay.h"
#include "game/core/central.h"
#include "game/economy/shop_stuff.h"
#include "game/level/level_settings.h"
#include "game/level_builder/autoplay_bot.h"
#include "game/map/map_character_builder.h"
#include "game/map/map_controller.h"
#include "game/map/map_file.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/render/screen.h"
#include "platform/scene/find.h"
#include "platform/scene/game_scenes.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/store/settings_store.h"
#include "platform/util/random.h"

namespace {

constexpr float kDt = 1.f / 60.f;

// What the character did on the map, frame by frame: how far it went in a
// frame (a walk goes at most its speed; a jump would be a teleport) and
// whether the stick was held while it moved.
struct Walker {
    Vec3 last{0.f};
    bool seen = false;
    int mapIndex = -1;
    float farthestStep = 0.f;
    float travelled = 0.f;

    void AfterFrame() {
        SceneObject* player = FindWithTag(MapController::kPlayerTag);
        const bool onMap = player && player->activeInHierarchy() && !FindObjectOfType<LevelSettings>();
        // The game itself sets the character down beside a played zone and
        // at the start of a new map, both behind a closed screen: those are
        // the only moves that are not walks.
        const int index = MapController::MapIndex();
        if (!onMap || index != mapIndex) {
            seen = false;
            mapIndex = index;
            return;
        }
        const Vec3 now = player->transform().position();
        if (seen) {
            const float step = glm::length(Vec2(now.x - last.x, now.z - last.z));
            farthestStep = std::max(farthestStep, step);
            travelled += step;
        }
        last = now;
        seen = true;
    }
};

// A fresh data folder, the first scene, the bot's finger on the screen: the
// autoplay plays every level of every shipped map, and the game's own
// records say so: every zone stored as won on its map, the map index at the
// last map, the store's and the shop's purchases in their keys, and the
// coins in hand what was paid in less what was spent. The character got
// everywhere on foot: it never moved faster than it walks.
TEST(GameAutoplay, AFreshGameIsWonWholeOnFootWithPurchasesAndUpgrades) {
    SettingsStore::Instance().DeleteAll();
    Screen::ResetSize();
    Random::Seed(0);
    PublisherSdk::Instance().Reset();
    LogCapture log;

    std::vector<MapFile> maps;
    for (const std::string& name : MapFileReader::ShippedMaps())
        if (auto map = MapFileReader::Load(name)) maps.push_back(*map);
    ASSERT_GE(maps.size(), 2u);
    int zones = 0;
    for (const MapFile& map : maps) zones += static_cast<int>(map.zones.size());

    Engine engine;
    ScriptedInputSource& input = InputSystem::Current().Scripted();
    Walker walker;
    AutoplayBot bot(AutoplayBot::Hooks{[&input](const InputEvent& e) { input.Queue(e); },
                                       [&] {
                                           engine.Step(kDt);
                                           walker.AfterFrame();
                                           return true;
                                       }},
                    kDt);
    RegisterGameScenes(engine.scenes());
    ASSERT_TRUE(engine.scenes().LoadScene(0));
    GameAutoplay autoplay(bot);
    std::vector<std::string> steps;
    autoplay.onStep = [&](const std::string& line) { steps.push_back(line); };
    ASSERT_TRUE(autoplay.PlayAll()) << autoplay.summary().stoppedBecause;

    const GameAutoplay::Summary& s = autoplay.summary();
    EXPECT_TRUE(s.finished);
    EXPECT_EQ(s.levelsPlayed, zones) << "no level needed a second try";
    EXPECT_EQ(s.levelsWon, zones);
    EXPECT_EQ(s.mapsDone, static_cast<int>(maps.size()));
    EXPECT_GE(s.purchases, 2) << "the second brush and the second tape machine";
    EXPECT_GE(s.upgrades, 1);

    auto& store = SettingsStore::Instance();
    for (size_t m = 0; m < maps.size(); ++m)
        for (const MapZoneEntry& zone : maps[m].zones)
            EXPECT_EQ(store.GetInt("PlayedLevel_" + std::to_string(m) + "_" + zone.name, 0), 1) << maps[m].name << " " << zone.name;
    EXPECT_EQ(store.GetInt(MapController::kSavedMapKey, -1), static_cast<int>(maps.size()) - 1);
    EXPECT_EQ(store.GetInt("LevelNo-DF", -1), zones);
    EXPECT_EQ(store.GetInt("BrushStoreItem_Purchased_2", 0), 1);
    EXPECT_EQ(store.GetInt("TapeMachineStoreItem_Purchased_2", 0), 1);
    int upgradesStored = 0;
    for (const StoredValue& value : store.All())
        if (value.key.rfind(ShopStuff::kKeyPrefix, 0) == 0) upgradesStored += store.GetInt(value.key, 0);
    EXPECT_EQ(upgradesStored, s.upgrades) << "each upgrade stored once, at once";
    EXPECT_EQ(DanfelHub::Central::GetIncome(), s.coinsEarned - s.coinsSpent) << "no coin paid twice or lost";

    // On foot: a frame's step never beyond the walking speed (with a little
    // slack for the physics step's rounding), and a real distance covered.
    const float walk = MapCharacterBuild::kSpeed * kDt;
    EXPECT_LE(walker.farthestStep, walk * 1.5f);
    EXPECT_GT(walker.travelled, 20.f);
    EXPECT_GT(s.walkedSeconds, 5.f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // What it says, for a person: a line per level, purchase and upgrade.
    int wonLines = 0;
    for (const std::string& line : steps) wonLines += line.find("): won with ") != std::string::npos;
    EXPECT_EQ(wonLines, zones);

    PublisherSdk::Instance().Reset();
    SettingsStore::Instance().DeleteAll();
}

}  // namespace
