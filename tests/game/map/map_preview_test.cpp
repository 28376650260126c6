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

const std::string kWalkScript = std::string(TP_SOURCE_DIR) + "/tests/game/map/map_preview_walk.script";

// The preview through the headless host: the map comes up without an error,
// the scripted drag walks the character into the first zone, whose ring
// fills and opens the popup; start hands the level's colours over and loads
// it, and the player is back on the map after it.
TEST(MapPreviewHost, AZoneOpensItsPopupAndStartPlaysItsLevel) {
    const auto dir = std::filesystem::temp_directory_path() / ("tapepaint-map-preview-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto report = dir / "report.json";
    const std::string command = std::string(TAPEPAINT_BIN) + " --headless --scene " + kMapPreviewSceneName +
                                " --script " + kWalkScript + " --report " + report.string() + " --data-dir " +
                                (dir / "data").string() + " > " + (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(report);
    ASSERT_TRUE(in) << report;
    const nlohmann::json r = nlohmann::json::parse(in);
    EXPECT_EQ(r["scene"], kMapPreviewSceneName);
    std::vector<std::string> journal;
    for (const auto& line : r["log"]) {
        EXPECT_NE(line["level"], "error") << line["text"];
        const std::string text = line["text"];
        if (text.rfind("Map preview: ", 0) == 0) journal.push_back(text);
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"Map preview: the zone of level1 is entered",
                                                 "Map preview: level1 started; the stand-in ends in 1 s",
                                                 "Map preview: back on the map"}));
    EXPECT_EQ(r["haptics"], nlohmann::json::parse(R"(["MediumImpact", "Selection", "Selection"])"))
        << "the ring's completion, then start and the popup closing";
    EXPECT_EQ(r["prefs"]["PopupTutorial"], 1);
    const auto inventory = nlohmann::json::parse(r["prefs"]["InventoryJson"].get<std::string>());
    ASSERT_EQ(inventory["datas"].size(), 2u) << "the first stand-in level's two colours";
    std::filesystem::remove_all(dir);
}

}  // namespace
