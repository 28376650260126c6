/*
 * Runs the game binary headless as a child process on a scripted scene, then judges the run by its
 * exit status and by the JSON report it leaves behind.
 */
#include "game/economy/economy_preview.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// The preview played through the binary from a fresh data folder: every
// coin of the bale reaches the character, and nothing is an error.
TEST(EconomyPreview, EveryCoinOfTheBaleIsCollected) {
    // The process id keeps runs at the same time apart. The folder is still cleared first, since
    // an id can come round again and a failed run leaves its files.
    const auto dir = std::filesystem::temp_directory_path() / ("tapepaint-economy-preview-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto report = dir / "report.json";
    const std::string command = std::string(TAPEPAINT_BIN) + " --headless --scene " + kEconomyPreviewSceneName +
                                " --script " + TP_SOURCE_DIR + "/tests/game/economy/economy_preview.script --report " +
                                report.string() + " --data-dir " + (dir / "data").string() + " > " +
                                (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(report);
    ASSERT_TRUE(in);
    const nlohmann::json r = nlohmann::json::parse(in);
    // The report is already parsed, so the folder can go; a failed assertion above returns earlier
    // and leaves the output there to read.
    std::filesystem::remove_all(dir);

    EXPECT_EQ(r["scene"], kEconomyPreviewSceneName);
    int collectedAll = 0;
    for (const auto& line : r["log"]) {
        EXPECT_NE(line["level"], "error") << line["text"];
        if (line["text"] == "Economy preview: all twelve coins collected.") ++collectedAll;
    }
    EXPECT_EQ(collectedAll, 1);
    int impacts = 0;
    // Each entry is searched as dumped text, so the count does not depend on which field holds the
    // preset's name.
    for (const auto& preset : r["haptics"])
        if (preset.dump().find("MediumImpact") != std::string::npos) ++impacts;
    EXPECT_EQ(impacts, 12) << "one for each coin touched";
}

}  // namespace
