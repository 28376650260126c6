#include "game/map/map_preview.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

const std::string kWalkScript = std::string(TP_SOURCE_DIR) + "/tests/game/map/map_preview_walk.script";

// The preview through the headless host: the map comes up without an error
// and the scripted drag walks the character into the first zone, whose ring
// fills and announces it.
TEST(MapPreviewHost, WalkingIntoAZoneFillsItsRingAndAnnouncesIt) {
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
    int entered = 0;
    for (const auto& line : r["log"]) {
        EXPECT_NE(line["level"], "error") << line["text"];
        if (line["text"] == "Map preview: the zone of level1 is entered") ++entered;
    }
    EXPECT_EQ(entered, 1);
    ASSERT_TRUE(r["haptics"].is_array());
    EXPECT_EQ(r["haptics"].size(), 1u) << "the ring's completion";
    std::filesystem::remove_all(dir);
}

}  // namespace
