#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/binary_run.h"
#include "support/temp_folder.h"

// A level maker's tools through the binary: --check lists every error of a
// file, --content-dir overrides shipped files and takes --bake's output,
// and --autoplay plays on from a fresh folder.
namespace {

namespace fs = std::filesystem;

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

nlohmann::json Shipped(const std::string& relative) {
    std::ifstream in(fs::path(TP_SOURCE_DIR) / "content" / relative);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// Each broken file lists every one of its errors, each under its field, and
// exits 1; the shipped files are clean and exit 0.
TEST(LevelMaker, CheckListsEveryErrorWithItsField) {
    TempFolder folder;
    nlohmann::json level = Shipped("levels/level2.json");
    level["earning"] = -5;
    level["wall"]["texels"] = "big";
    level.erase("camera");
    level["lines"][0]["from"] = {99, 99};
    level["items"][0]["kind"] = "paint";
    size_t firstTape = 0;  // a level may start with a coat, not a strip
    while (level["solution"][firstTape]["move"] != "tape") ++firstTape;
    level["solution"][firstTape]["line"] = "Nowhere";
    const fs::path badLevel = folder.Write("levels/bad.json", level.dump(2));

    nlohmann::json map = Shipped("maps/house1.json");
    map["zones"][1]["level"] = map["zones"][0]["level"];
    map["zones"][2]["position"] = "here";
    map["zones"][3]["level"] = "nolevel";
    map["scenery"][0]["shape"] = "castle";
    map.erase("nextMapPanel");
    const fs::path badMap = folder.Write("maps/bad.json", map.dump(2));

    struct Case {
        fs::path file;
        int exitCode;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {badLevel, 1,
         {"errors in this level file", "  wall.texels: expected an integer, found string", "  camera: missing",
          "  earning: must not be negative", "  lines[0].from: the line starts off the wall",
          "  items[0].kind: 'paint' is not color or stencil", "  solution[" + std::to_string(firstTape) + "].line: no guide line named 'Nowhere'"}},
        {badMap, 1,
         {"5 errors in this map file", "  zones[1].level: ", " is already the level of ",
          "  zones[2].position: expected an array of 3 values, found string", "  zones[3].level: \"nolevel\" has no file levels/nolevel.json",
          "  nextMapPanel: missing", "  scenery[0].shape: \"castle\" is not one of"}},
        {fs::path(TP_SOURCE_DIR) / "content/levels/level1.json", 0, {"a sound level file, no errors"}},
        {fs::path(TP_SOURCE_DIR) / "content/maps/house2.json", 0, {"a sound map file, no errors"}},
        {folder.Write("notes.json", "{\"colour\": 1}"), 2, {"neither a level"}},
        {folder.Write("levels/cut.json", "{\"name\": "), 1, {"1 error in this level file"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        const BinaryRun run = RunTapepaint("--check " + Quote(c.file));
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        for (const std::string& line : c.says) EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    }
}

// A copied and edited level in the maker's folder is the one the game
// plays (its earning pays), and baking it writes its picture and plays
// there, leaving the shipped content as it was.
TEST(LevelMaker, TheMakersFolderOverridesTheShippedFilesAndTakesTheBake) {
    TempFolder folder;
    const fs::path content = folder.path() / "content";
    nlohmann::json level = Shipped("levels/level2.json");
    level["earning"] = 1234;
    folder.Write("content/levels/level2.json", level.dump(2));
    const fs::path shippedPicture = fs::path(TP_SOURCE_DIR) / "content/levels/level2_reference.png";
    const auto shippedTime = fs::last_write_time(shippedPicture);

    const BinaryRun bake = RunTapepaint("--bake level2 --content-dir " + Quote(content));
    ASSERT_EQ(bake.exitCode, 0) << bake.output;
    for (const char* made : {"levels/level2_reference.png", "levels/level2.careful.script", "levels/level2.careless.script"})
        EXPECT_TRUE(fs::exists(content / made)) << made << "\n" << bake.output;
    EXPECT_EQ(fs::last_write_time(shippedPicture), shippedTime) << "the shipped picture was written";

    const BinaryRun play = RunTapepaint("--headless --autoplay --levels 2 --content-dir " + Quote(content) + " --data-dir " +
                               Quote(folder.path() / "saves"));
    EXPECT_EQ(play.exitCode, 0) << play.output;
    EXPECT_NE(play.output.find("earning $1234"), std::string::npos) << "the popup shows the copy's earning\n" << play.output;
    EXPECT_NE(play.output.find("house1 Zone2 (level2): won with "), std::string::npos) << play.output;
}

// A maker's level whose solution does not win: the autoplay takes the fail
// panel's restart, plays it again as the panel brings it back, and after a
// few tries stops and says why, with a failing exit.
TEST(LevelMaker, AutoplayRestartsALostLevelAndStopsWhenItNeverWins) {
    TempFolder folder;
    nlohmann::json level = Shipped("levels/level2.json");
    nlohmann::json tapeOnly = nlohmann::json::array();
    for (const auto& move : level["solution"])
        if (move["move"] == "tape") tapeOnly.push_back(move);
    level["solution"] = tapeOnly;
    folder.Write("content/levels/level2.json", level.dump(2));
    const BinaryRun run = RunTapepaint("--headless --autoplay --content-dir " + Quote(folder.path() / "content") +
                                       " --data-dir " + Quote(folder.path() / "saves"));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    for (const char* says : {"house1 Zone1 (level1): won with ", "house1 Zone2 (level2): failed with ",
                             "Stopped: Zone2 was not won in 3 tries", "Autoplay: 1 of 4 levels won"})
        EXPECT_NE(run.output.find(says), std::string::npos) << says << "\n" << run.output;
}

// `make run` without a display: the first levels played through the
// screen, and what happened said in words, with the run's figures.
TEST(LevelMaker, AutoplayFromAFreshFolderSaysWhatItDid) {
    TempFolder folder;
    const BinaryRun run = RunTapepaint("--headless --autoplay --levels 3 --data-dir " + Quote(folder.path()));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* says : {"Map 1 of ", "house1 Zone1 (level1): won with ", "house1 Zone3 (level3): won with ",
                             "Autoplay: 3 of 3 levels won",
                             "x real time", "What happened:", " 0 log errors"})
        EXPECT_NE(run.output.find(says), std::string::npos) << says << "\n" << run.output;
    EXPECT_EQ(run.output.find("Stopped:"), std::string::npos) << run.output;
}

}  // namespace
