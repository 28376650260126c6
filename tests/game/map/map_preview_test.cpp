#include "game/map/map_preview.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

const std::string kScripts = std::string(TP_SOURCE_DIR) + "/tests/game/map/";

// Plays a script in the preview from a fresh data folder; the report, or
// null when the run failed.
nlohmann::json Play(const std::string& script) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("tapepaint-map-preview-" + std::to_string(::getpid()) + "-" + script);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto report = dir / "report.json";
    const std::string command = std::string(TAPEPAINT_BIN) + " --headless --scene " + kMapPreviewSceneName +
                                " --script " + kScripts + script + " --report " + report.string() + " --data-dir " +
                                (dir / "data").string() + " > " + (dir / "out.txt").string() + " 2>&1";
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << command;
        return nullptr;
    }
    std::ifstream in(report);
    nlohmann::json r = in ? nlohmann::json::parse(in) : nlohmann::json();
    std::filesystem::remove_all(dir);
    return r;
}

// The preview's own lines, after checking that nothing was an error.
std::vector<std::string> Journal(const nlohmann::json& report) {
    std::vector<std::string> journal;
    for (const auto& line : report["log"]) {
        EXPECT_NE(line["level"], "error") << line["text"];
        const std::string text = line["text"];
        if (text.rfind("Map preview: ", 0) == 0) journal.push_back(text.substr(13));
    }
    return journal;
}

// The preview through the headless host, driven by a scripted finger: the
// drag walks the character into the first zone, whose ring fills and opens
// the popup; start hands the level's colours over and loads it, and the
// player is back on the map after it.
TEST(MapPreviewHost, AZoneOpensItsPopupAndStartPlaysItsLevel) {
    const nlohmann::json r = Play("map_preview_walk.script");
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["scene"], kMapPreviewSceneName);
    EXPECT_EQ(Journal(r), (std::vector<std::string>{"the zone of level1 is entered",
                                                    "level1 started; the stand-in ends in 1 s", "level1 won",
                                                    "back on the map"}));
    EXPECT_EQ(r["haptics"], nlohmann::json::parse(R"(["MediumImpact", "Selection", "Selection"])"))
        << "the ring's completion, then start and the popup closing";
    EXPECT_EQ(r["prefs"]["PopupTutorial"], 1);
    EXPECT_EQ(r["prefs"]["PlayedLevel_0_Zone1"], 1);
    const auto inventory = nlohmann::json::parse(r["prefs"]["InventoryJson"].get<std::string>());
    EXPECT_EQ(inventory["datas"].size(), 2u) << "the first stand-in level's two colours";
}

// Every zone of the map in turn, then the next-map show, then the next map.
TEST(MapPreviewHost, WinningAllFiveZonesLeadsThroughTheNextMapPanelToTheNextMap) {
    const nlohmann::json r = Play("map_preview_five_levels.script");
    ASSERT_TRUE(r.is_object());
    std::vector<std::string> expected;
    for (int i = 1; i <= 5; ++i) {
        const std::string level = "level" + std::to_string(i);
        for (const std::string& line : {"the zone of " + level + " is entered",
                                        level + " started; the stand-in ends in 1 s", level + " won",
                                        std::string("back on the map")})
            expected.push_back(line);
    }
    for (const char* line : {"the next-map show starts", "the next-map show ends", "map 1 is shown"})
        expected.push_back(line);
    EXPECT_EQ(Journal(r), expected);
    EXPECT_EQ(r["prefs"]["SavedMap"], 1);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(r["prefs"]["PlayedLevel_0_Zone" + std::to_string(i)], 1) << i;
}

}  // namespace
