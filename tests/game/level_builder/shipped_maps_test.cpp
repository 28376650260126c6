#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/level/level_loader.h"
#include "game/level/level_settings.h"
#include "game/level_builder/level_builder.h"
#include "game/level_builder/level_file.h"
#include "game/map/map_builder.h"
#include "game/map/map_file.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/store/settings_store.h"

// Every shipped map built with the real level templates its zones name, as
// the game scene builds them: each map stands whole, and together the maps
// lead the player to every shipped level exactly once.

namespace {

// The maps in the order the game scene shows them.
std::vector<std::string> MapNames() { return MapFileReader::ShippedMaps(); }

class ShippedMaps : public testing::Test {
protected:
    void SetUp() override { SettingsStore::Instance().DeleteAll(); }
    void TearDown() override { SettingsStore::Instance().DeleteAll(); }

    // The level template of a level file's name, built from the file once.
    MapBuilder::LevelSource RealLevels() {
        return [this](const std::string& name) -> LevelSettings* {
            auto& slot = built[name];
            if (slot) return slot;
            const std::optional<LevelFile::Level> level = LevelFile::Load(LevelFile::FindLevel(name));
            if (!level) return nullptr;
            SceneObject* root = BuildLevel(*level);
            slot = root ? root->GetComponent<LevelSettings>() : nullptr;
            if (slot) earnings[name] = level->earning;
            return slot;
        };
    }

    Engine engine;
    std::map<std::string, LevelSettings*> built;
    std::map<std::string, int> earnings;
};

TEST_F(ShippedMaps, EachMapBuildsWithTheLevelsItsZonesName) {
    const std::vector<std::string> maps = MapNames();
    ASSERT_GE(maps.size(), 2u) << "the first house's next-map panel leads to a second map";
    for (const std::string& name : maps) {
        SCOPED_TRACE(name);
        LogCapture log;
        const std::optional<MapFile> file = MapFileReader::Load(name);
        ASSERT_TRUE(file);
        ASSERT_EQ(file->zones.size(), 5u);
        SceneObject* map = MapBuilder::Build(*file, RealLevels());
        ASSERT_NE(map, nullptr);
        const auto zones = map->GetComponentsInChildren<LevelLoader>(true);
        ASSERT_EQ(zones.size(), file->zones.size());
        for (size_t i = 0; i < zones.size(); ++i) {
            SCOPED_TRACE(file->zones[i].level);
            ASSERT_NE(zones[i]->Level(), nullptr);
            EXPECT_EQ(zones[i]->Level(), built.at(file->zones[i].level));
            EXPECT_EQ(zones[i]->Level()->Earning(), earnings.at(file->zones[i].level));
        }
        // The first level starts by itself on the first map only.
        const bool first = name == maps.front();
        EXPECT_EQ(std::count_if(file->zones.begin(), file->zones.end(), [](const MapZoneEntry& z) { return z.firstHouse; }),
                  first ? 1 : 0);
        for (const auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}

// A level on no map can never be played, and a level on two maps would be
// won twice for one picture; the maps' earnings rise as the player goes on.
TEST_F(ShippedMaps, TogetherTheMapsHoldEveryShippedLevelOnce) {
    std::map<std::string, std::string> onMap;  // level -> map
    for (const std::string& name : MapNames()) {
        const std::optional<MapFile> file = MapFileReader::Load(name);
        ASSERT_TRUE(file) << name;
        for (const MapZoneEntry& zone : file->zones) {
            auto [it, added] = onMap.emplace(zone.level, name);
            EXPECT_TRUE(added) << zone.level << " is on " << it->second << " and " << name;
        }
    }
    std::set<std::string> shipped;
    for (const auto& file : LevelFile::ShippedLevels()) shipped.insert(file.stem().string());
    for (const auto& level : shipped) EXPECT_TRUE(onMap.count(level)) << level << " is on no map";
    for (const auto& [level, map] : onMap) EXPECT_TRUE(shipped.count(level)) << map << " names " << level;

    int last = -1;
    for (const std::string& name : MapNames()) {
        const std::optional<MapFile> file = MapFileReader::Load(name);
        ASSERT_TRUE(file) << name;
        for (const MapZoneEntry& zone : file->zones) {
            const std::optional<LevelFile::Level> level = LevelFile::Load(LevelFile::FindLevel(zone.level));
            ASSERT_TRUE(level) << zone.level;
            EXPECT_GT(level->earning, last) << zone.level << " on " << name << " pays no more than the zone before";
            last = level->earning;
        }
    }
}

}  // namespace
