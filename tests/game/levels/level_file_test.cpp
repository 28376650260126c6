/*
 * Turns one good level fixture into many bad ones, a single edit at a time, and checks how each is
 * turned away. Every bad text is written to a temporary folder and takes two routes: straight
 * through LevelFile::Load with the log captured, then through BuildLevelFromFile as the builder of
 * a scene in a running Engine. The unedited fixture has a test of its own, so a refusal can be put
 * down to the edit. The last tests cover paths that give no readable level file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/level/level_settings.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_file.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/scene/find.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"
#include "support/temp_folder.h"

// Bad level files are refused with an error that names the file and the
// field; nothing of the level is built and the game goes on.

namespace {

// The edits below index into this file, so it must keep at least two lines, two solution moves, a
// required item, an item and a probe. The non-const operator[] of nlohmann::json pads a short
// array with nulls instead of failing.
const std::filesystem::path kFixture =
    std::filesystem::path(TP_SOURCE_DIR) / "tests" / "game" / "levels" / "fixtures" / "small_level.json";

// Parses anew on each call, so one case's edit cannot leak into the next. If the file cannot be
// opened the text is empty and parse throws.
nlohmann::json Fixture() {
    std::ifstream in(kFixture);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

struct BadFile {
    const char* name;
    std::string text;
    const char* field;  // what the error must name
};

// Each case starts from a fresh fixture and differs by its own edit; the third argument is matched
// as a substring, so a field path or the start of a message is enough.
std::vector<BadFile> BadFiles() {
    std::vector<BadFile> cases;
    auto edited = [&](const char* name, const char* field, auto edit) {
        nlohmann::json j = Fixture();
        edit(j);
        cases.push_back({name, j.dump(2), field});
    };
    edited("missing wall", "missing field 'wall'", [](nlohmann::json& j) { j.erase("wall"); });
    edited("line outside the wall", "lines[1].to", [](nlohmann::json& j) { j["lines"][1]["to"] = {9.0, 2.0}; });
    edited("unknown required item", "requiredItems[0]", [](nlohmann::json& j) { j["requiredItems"][0] = "Purple"; });
    edited("probe naming an unknown colour", "probes[0].color", [](nlohmann::json& j) { j["probes"][0]["color"] = "Teal"; });
    edited("solution move naming a missing line", "solution[1].line",
           [](nlohmann::json& j) { j["solution"][1]["line"] = "Middle"; });
    edited("a line that is not numbers", "lines[0].from", [](nlohmann::json& j) { j["lines"][0]["from"] = "left"; });
    // Both ends move, which puts the whole line at y = -2 with x from 1 to 2. The reason is part
    // of the expected text because the case before it also fails on lines[0].from.
    edited("a line that misses the scored block", "lines[0].from: the line does not cross the scored part",
           [](nlohmann::json& j) { j["lines"][0]["from"] = {1.0, -2.0}, j["lines"][0]["to"] = {2.0, -2.0}; });
    edited("a wall that hides part of the scored block", "wall.uv",
           [](nlohmann::json& j) { j["wall"]["uv"] = {0.5, 0.0, 1.0, 1.0}; });
    edited("a wall too small to be scored", "wall.texels", [](nlohmann::json& j) { j["wall"]["texels"] = 256; });
    edited("a picture outside the levels folder", "reference", [](nlohmann::json& j) { j["reference"] = "scenes/boot.json"; });
    edited("a picture path that leaves content", "reference", [](nlohmann::json& j) { j["reference"] = "../x.png"; });
    // Puts the move at the front, so its error is reported at solution[0] and the fixture's own
    // moves shift up by one. The move is captured by value since the argument is gone when the
    // edit runs.
    auto firstMove = [](nlohmann::json move) {
        return [move](nlohmann::json& j) { j["solution"].insert(j["solution"].begin(), move); };
    };
    edited("a stroke of one point", "solution[0].path: a stroke needs at least two points",
           firstMove({{"move", "stroke"}, {"path", {{0.0, 0.0}}}}));
    edited("a stroke leaving the scored block", "solution[0].path: a point is off",
           firstMove({{"move", "stroke"}, {"path", {{0.0, 0.0}, {9.0, 0.0}}}}));
    edited("tape without width", "tapeWidth", [](nlohmann::json& j) { j["tapeWidth"] = 0.0; });
    edited("a stencil larger than the wall", "stencilScale", [](nlohmann::json& j) { j["stencilScale"] = 9.0; });
    edited("a colour of three parts", "wall.baseColor: expected an array of 4 values, found 3 values",
           [](nlohmann::json& j) { j["wall"]["baseColor"] = {1.0, 0.5, 0.5}; });
    edited("a colour part above 1", "wall.baseColor: [r, g, b, a] must each be from 0 to 1",
           [](nlohmann::json& j) { j["wall"]["baseColor"] = {255.0, 0.0, 0.0, 1.0}; });
    edited("an item colour below 0", "items[0].color: [r, g, b, a] must each be from 0 to 1",
           [](nlohmann::json& j) { j["items"][0]["color"] = {-0.1, 0.0, 0.0, 1.0}; });
    // The inner braces hold only pairs that begin with a string, so they become an object, and the
    // outer ones the array around it. Only the 1.5 is out of range.
    edited("furniture in a colour above 1", "wall.furniture[0].color",
           [](nlohmann::json& j) { j["wall"]["furniture"] = {{{"name", "Box"}, {"position", {0, 0, 1}}, {"scale", {1, 1, 1}}, {"color", {0.5, 1.5, 0.5, 1}}}}; });
    edited("a camera that sees nothing", "camera.fieldOfView: must be from 10 to 120",
           [](nlohmann::json& j) { j["camera"]["fieldOfView"] = 0.0; });
    edited("a camera wide as a half sphere", "camera.fieldOfView: must be from 10 to 120",
           [](nlohmann::json& j) { j["camera"]["fieldOfView"] = 179.9; });
    // Added directly, because dumping a parsed value can only give well-formed JSON.
    cases.push_back({"malformed JSON", "{\"name\": \"Small\", \"wall\": {", ""});
    return cases;
}

}  // namespace

TEST(LevelFile, TheFixtureIsALevel) {
    LogCapture log;
    const auto level = LevelFile::Load(kFixture);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->lines.size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(LevelFile, BadFilesAreRefusedNamingTheFileAndTheField) {
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    for (const BadFile& bad : BadFiles()) {
        SCOPED_TRACE(bad.name);
        const auto file = folder.path() / "bad_level.json";
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // Load reads it. Each pass overwrites the same file.
        std::ofstream(file) << bad.text;

        LogCapture log;
        EXPECT_FALSE(LevelFile::Load(file));
        // Stops here if nothing was logged, before back() is called on an empty list. The error
        // must also be the last line captured, as that is the one searched.
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        const std::string line = log.lines().back().text;
        EXPECT_NE(line.find("bad_level.json"), std::string::npos) << line;
        EXPECT_NE(line.find(bad.field), std::string::npos) << line;
        EXPECT_NE(line.find("not built"), std::string::npos) << line;

        // The scene that would hold it is refused whole, and the game goes on.
        SettingsStore::Instance().DeleteAll();
        Engine engine;
        engine.scenes().Register("Bad", [file](Scene&) { return BuildLevelFromFile(file); });
        engine.scenes().Register("Next", [](Scene&) { return true; });
        // Loading reports true even for a scene whose builder refuses, so the outcome is judged
        // only after some frames have run.
        ASSERT_TRUE(engine.scenes().LoadScene("Bad"));
        engine.RunFrames(5);
        EXPECT_EQ(FindObjectOfType<LevelSettings>(), nullptr) << "no half-built level";
        EXPECT_EQ(FindByName("Small", true), nullptr);
        EXPECT_EQ(FindByName("Level Services", true), nullptr);
        EXPECT_TRUE(engine.scenes().LoadScene("Next"));
        engine.RunFrames(2);
    }
}

TEST(LevelFile, AMissingFileIsRefused) {
    LogCapture log;
    EXPECT_FALSE(LevelFile::Load("/nonexistent/level.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read"));
    // Comes after the log check, so that the message above can only be from the first load.
    EXPECT_FALSE(LevelFile::Load(LevelFile::FindLevel("../../etc/passwd")));
}

// Opening a pipe for reading normally waits for a writer, and none ever comes here, so a loader
// that opened the path before checking its type would hang the test.
TEST(LevelFile, APipeInPlaceOfALevelFileIsRefusedAtOnce) {
    TempFolder folder;
    std::filesystem::path pipe = folder.path() / "level.json";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    LogCapture log;
    EXPECT_FALSE(LevelFile::Load(pipe));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a regular file"));
}
