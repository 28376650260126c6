#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/level_builder/level_baker.h"
#include "game/level_builder/level_file.h"
#include "game/map/map_file.h"
#include "platform/log/log.h"
#include "platform/scene/content_paths.h"
#include "platform/store/settings_store.h"
#include "support/temp_folder.h"

namespace {

// The JSON blocks of docs/levels.md, by the name of the marker before each
// ("<!-- example: level -->").
std::map<std::string, std::string> Examples() {
    std::ifstream in(std::filesystem::path(TP_SOURCE_DIR) / "docs" / "levels.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    std::map<std::string, std::string> examples;
    const std::string marker = "<!-- example: ";
    for (size_t at = doc.find(marker); at != std::string::npos; at = doc.find(marker, at + 1)) {
        const size_t nameEnd = doc.find(" -->", at);
        const size_t open = doc.find("```json\n", nameEnd);
        const size_t close = doc.find("\n```", open);
        if (nameEnd == std::string::npos || open == std::string::npos || close == std::string::npos) break;
        examples[doc.substr(at + marker.size(), nameEnd - at - marker.size())] =
            doc.substr(open + 8, close - open - 8);
    }
    return examples;
}

// The page's level example is a level the game takes whole: every field
// read, no rule broken, and baked from a maker's folder its solution wins
// (95 % or more against its own picture) while a careless play fails. The
// map example reads cleanly and names levels that are there.
TEST(LevelsDoc, TheExamplesAreALevelThatBakesAndAMapThatReads) {
    const auto examples = Examples();
    ASSERT_EQ(examples.count("level"), 1u) << "docs/levels.md lost its level example";
    ASSERT_EQ(examples.count("map"), 1u) << "docs/levels.md lost its map example";

    const std::vector<std::string> levelProblems = LevelFile::ProblemsInText(examples.at("level"));
    EXPECT_TRUE(levelProblems.empty()) << levelProblems.front();

    TempFolder maker;
    const std::filesystem::path file = maker.Write("levels/example.json", examples.at("level"));
    ContentPaths::SetExtraRoot(maker.path());
    LogCapture log;
    EXPECT_TRUE(LevelBaker::Bake(file, maker.path())) << (log.lines().empty() ? "" : log.lines().back().text);
    EXPECT_TRUE(std::filesystem::exists(maker.path() / "levels/example_reference.png"));
    EXPECT_TRUE(std::filesystem::exists(maker.path() / "levels/example.careful.script"));

    std::vector<std::string> mapProblems;
    const auto map = MapFileReader::Read(nlohmann::json::parse(examples.at("map")), "example",
                                         "docs/levels.md", &mapProblems);
    ASSERT_TRUE(map) << (mapProblems.empty() ? "" : mapProblems.front());
    for (const MapZoneEntry& zone : map->zones)
        EXPECT_FALSE(LevelFile::FindLevel(zone.level).empty()) << zone.name << " names no level: " << zone.level;
    ContentPaths::SetExtraRoot({});
    SettingsStore::Instance().DeleteAll();
}

}  // namespace
