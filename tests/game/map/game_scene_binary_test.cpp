#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/level_builder/level_file.h"
#include "game/map/game_scene.h"
#include "platform/scene/content_paths.h"
#include "support/temp_folder.h"

// The map through the built binary, from the first scene and a fresh data
// folder, driven by committed scripts: the first house's level starting by
// itself, the way back beside its zone and the zone's block, a walk into a
// second zone and its popup, and five wins leading over the next-map panel
// to the next map.

namespace {

const std::filesystem::path kScripts = std::filesystem::path(TP_SOURCE_DIR) / "tests" / "game" / "map";

// Plays a script from the first scene on a fresh data folder; the report,
// or null when the run failed.
nlohmann::json Play(const std::string& script, int fps = 60) {
    TempFolder dir;
    const auto report = dir.path() / "report.json";
    const std::string command = std::string(TAPEPAINT_BIN) + " --headless --fps " + std::to_string(fps) + " --script " +
                                (kScripts / script).string() +
                                " --report " + report.string() + " --data-dir " + (dir.path() / "data").string() +
                                " > " + (dir.path() / "out.txt").string() + " 2>&1";
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << command;
        return nullptr;
    }
    std::ifstream in(report);
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

// The map's own lines and the development key's, after checking that
// nothing was an error or a warning.
std::vector<std::string> Journal(const nlohmann::json& report) {
    std::vector<std::string> journal;
    for (const auto& line : report["log"]) {
        EXPECT_NE(line["level"], "error") << line["text"];
        EXPECT_NE(line["level"], "warning") << line["text"];
        const std::string text = line["text"];
        if (text.rfind("Map: ", 0) == 0) journal.push_back(text.substr(5));
        if (text.rfind("Development key: ", 0) == 0) journal.push_back(text);
    }
    return journal;
}

// What the popup of a level file's zone shows: its picture, its earning
// and the names of the items it hands over.
std::string PopupOf(const std::string& levelFile) {
    const std::optional<LevelFile::Level> level = LevelFile::Load(ContentPaths::Find("levels/" + levelFile + ".json"));
    if (!level) return "<" + levelFile + " cannot be read>";
    std::string items;
    for (const auto& name : level->requiredItems) items += (items.empty() ? "" : ", ") + name;
    return "the popup shows " + level->name + ": picture Levels/" + level->name + " Reference, earning $" +
           std::to_string(level->earning) + ", items " + (items.empty() ? "none" : items);
}

// Where a journal line says the player stands (x, z), or NaN.
struct At {
    float x = NAN, z = NAN;
};
At PlayerAt(const std::string& line) {
    At at;
    const size_t open = line.find("the player at (");
    if (open != std::string::npos) std::sscanf(line.c_str() + open, "the player at (%f, %f)", &at.x, &at.z);
    return at;
}

std::string BackBeside(const std::string& at, const std::string& blocked) {
    return "back on map 0 (house1), the player at " + at + "; " + blocked;
}

TEST(GameSceneBinary, TheFirstHouseStartsByItselfAndItsZoneIsBlockedForAMinuteAfterTheWin) {
    const nlohmann::json r = Play("first_house.script");
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["scene"], kGameSceneName);
    std::vector<std::string> journal = Journal(r);
    ASSERT_EQ(journal.size(), 7u) << nlohmann::json(journal).dump(1);
    // Zone1's panel is at (-2.6, -7); its ring fills around the player.
    const At entered = PlayerAt(journal[5]);
    EXPECT_NEAR(entered.x, -2.6f, 0.5f) << journal[5];
    EXPECT_NEAR(entered.z, -7.f, 0.5f) << journal[5];
    journal[5] = journal[5].substr(0, journal[5].find(','));
    EXPECT_EQ(journal, (std::vector<std::string>{
                              "map 0 (house1), the player at (0.00, -11.00)",
                              "Level1 started",  // with no zone entered and no popup
                              "Development key: level Level1 won; back to the map",
                              // Zone1's panel is at (-2.6, -7): the player stands 2.2 down and left of it.
                              BackBeside("(-4.80, -9.20)", "Zone1 blocked, 00:59"),
                              // The win panel's next closes it where the map left the player.
                              "the end panel closes on map 0 (house1), the player at (-4.80, -9.20); Zone1 blocked, 00:56",
                              // Walked into while blocked: nothing; after the minute, the popup.
                              "the zone of Level1 is entered",
                              PopupOf("level1"),
                          }));
    EXPECT_EQ(r["prefs"]["LevelTutorial"], 0);
    EXPECT_EQ(r["prefs"]["PlayedLevel_0_Zone1"], 1);
    EXPECT_EQ(r["prefs"]["LevelNo-DF"], 1);
}

TEST(GameSceneBinary, WalkingIntoASecondZoneShowsItsLevelInThePopupAndStartLoadsIt) {
    const nlohmann::json r = Play("second_zone.script");
    ASSERT_TRUE(r.is_object());
    const std::vector<std::string> journal = Journal(r);
    ASSERT_EQ(journal.size(), 8u) << nlohmann::json(journal).dump(1);
    EXPECT_EQ(journal[3], BackBeside("(-4.80, -9.20)", "Zone1 blocked, 00:59"));
    EXPECT_EQ(journal[4].rfind("the end panel closes on map 0 (house1), the player at (-4.80, -9.20)", 0), 0u) << journal[4];
    EXPECT_EQ(journal[5].rfind("the zone of Level2 is entered", 0), 0u) << journal[5];
    EXPECT_EQ(journal[6], PopupOf("level2"));
    EXPECT_EQ(journal[7], "Level2 started");
    // The popup's items are the player's now, and its hand was shown once.
    EXPECT_EQ(r["prefs"]["PopupTutorial"], 1);
    const auto inventory = nlohmann::json::parse(r["prefs"]["InventoryJson"].get<std::string>());
    const std::optional<LevelFile::Level> level2 = LevelFile::Load(ContentPaths::Find("levels/level2.json"));
    ASSERT_TRUE(level2);
    for (const auto& item : level2->requiredItems) {
        bool owned = false;
        for (const auto& data : inventory["datas"]) owned = owned || data["name"] == item;
        EXPECT_TRUE(owned) << item;
    }
    // The haptics of the way: the first level's twelve coins touching the
    // character, the ring's completion (its one medium impact), then start
    // and the popup closing.
    const auto& haptics = r["haptics"];
    auto ring = haptics.end();
    for (auto it = haptics.begin(); it != haptics.end(); ++it)
        if (*it == "MediumImpact") ring = it;
    ASSERT_NE(ring, haptics.end()) << haptics.dump();
    EXPECT_EQ(std::count(haptics.begin(), haptics.end(), "MediumImpact"), 1 + 12) << haptics.dump();
    ASSERT_GE(haptics.end() - ring, 3) << haptics.dump();
    EXPECT_EQ(*(ring + 1), "Selection");
    EXPECT_EQ(*(ring + 2), "Selection");
}

// The same drags walk the character into the same zones at any frame rate,
// and the rings fill in the same time.
class GameSceneFrameRate : public testing::TestWithParam<int> {};

TEST_P(GameSceneFrameRate, WinningAllFiveHousesOpensTheNextMapPanelWhichLoadsTheNextMap) {
    const nlohmann::json r = Play("five_houses.script", GetParam());
    ASSERT_TRUE(r.is_object());
    const std::vector<std::string> journal = Journal(r);
    std::vector<std::string> started, won, backs, entered;
    std::vector<At> where;
    for (const std::string& line : journal) {
        if (line.find(" started") != std::string::npos) started.push_back(line);
        if (line.rfind("Development key: ", 0) == 0) won.push_back(line);
        if (line.rfind("back on ", 0) == 0) backs.push_back(line);
        if (line.rfind("the zone of ", 0) == 0) {
            entered.push_back(line.substr(0, line.find(',')));
            where.push_back(PlayerAt(line));
        }
    }
    EXPECT_EQ(started, (std::vector<std::string>{"Level1 started", "Level2 started", "Level3 started", "Level4 started",
                                                 "Level5 started"}));
    EXPECT_EQ(won.size(), 5u);
    ASSERT_EQ(entered, (std::vector<std::string>{"the zone of Level2 is entered", "the zone of Level3 is entered",
                                                 "the zone of Level4 is entered", "the zone of Level5 is entered"}));
    // Each walk ends on its zone's panel (house1.json), well inside the ring.
    const At zones[] = {{2.6f, -4.f}, {-2.6f, -1.f}, {2.6f, 2.f}, {-2.6f, 5.f}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(where[i].x, zones[i].x, 0.3f) << entered[i];
        EXPECT_NEAR(where[i].z, zones[i].z, 0.3f) << entered[i];
    }
    // Every zone counts down on the same clock: the one just won from 00:59,
    // the earlier ones further on.
    ASSERT_EQ(backs.size(), 5u);
    EXPECT_NE(backs[4].find("Zone5 blocked, 00:59"), std::string::npos) << backs[4];
    for (const char* zone : {"Zone1", "Zone2", "Zone3", "Zone4"})
        EXPECT_NE(backs[4].find(std::string(zone) + " blocked, 00:"), std::string::npos) << zone << ": " << backs[4];
    // Each win's panel closes where the map left the player, the fifth's
    // while the next-map show plays behind it.
    std::vector<std::string> closes;
    for (const std::string& line : journal)
        if (line.rfind("the end panel closes on ", 0) == 0) closes.push_back(line);
    ASSERT_EQ(closes.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(closes[i].substr(0, closes[i].find(';')), "the end panel closes on " + backs[i].substr(8, backs[i].find(';') - 8));
    ASSERT_GE(journal.size(), 4u);
    EXPECT_EQ(*(journal.end() - 4), "the next-map show starts");
    EXPECT_EQ(*(journal.end() - 3), closes.back());
    EXPECT_EQ(*(journal.end() - 2), "the next-map show ends");
    EXPECT_EQ(journal.back(), "the next map is shown: map 1 (house2), the player at (0.00, -11.00)");
    EXPECT_EQ(r["prefs"]["SavedMap"], 1);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(r["prefs"]["PlayedLevel_0_Zone" + std::to_string(i)], 1) << i;
}

INSTANTIATE_TEST_SUITE_P(Fps, GameSceneFrameRate, testing::Values(30, 60, 240),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

}  // namespace

namespace {

// Every log line of a run, in order.
std::vector<std::string> Lines(const nlohmann::json& report) {
    std::vector<std::string> lines;
    for (const auto& line : report["log"]) lines.push_back(line["text"]);
    return lines;
}

// No error and no warning but the skipped shots of a run without a
// screenshot folder (the scripts take the gallery's pictures too).
void ExpectNoFaults(const nlohmann::json& report) {
    for (const auto& line : report["log"]) {
        const std::string text = line["text"];
        if (text.rfind("shot '", 0) == 0) continue;
        EXPECT_NE(line["level"], "error") << text;
        EXPECT_NE(line["level"], "warning") << text;
    }
}

// Where the first line starting with `prefix` stands from `from` on, or -1.
int IndexOf(const std::vector<std::string>& lines, const std::string& prefix, int from = 0) {
    for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i)
        if (lines[i].rfind(prefix, 0) == 0) return i;
    return -1;
}

int Count(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// The number after `word` in a line ("income 250," gives 250), or -1.
int NumberAfter(const std::string& line, const std::string& word) {
    const size_t at = line.find(word);
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + word.size());
}

}  // namespace

// A won level ends on the win panel over the map, which is back behind it
// as the level left it; its next plays the level-complete show and closes
// the panel there, without loading anything again.
TEST(GameSceneBinary, AWinShowsTheWinPanelOverTheMapAndItsNextClosesItThere) {
    // The same at any frame rate.
    for (int fps : {30, 60, 240}) {
        SCOPED_TRACE(testing::Message() << fps << " fps");
        const nlohmann::json r = Play("win_panel.script", fps);
        ASSERT_TRUE(r.is_object());
        const std::vector<std::string> lines = Lines(r);
        ExpectNoFaults(r);
        const int back = IndexOf(lines, "Map: back on map 0 (house1), the player at (-4.80, -9.20); Zone1 blocked, 00:59");
        const int panel = IndexOf(lines, "End panel: Win Panel shows: ");
        const int slide = IndexOf(lines, "Level complete show: the row slides one box to the left");
        const int closed = IndexOf(lines, "End panel: next closes the win panel over the map");
        ASSERT_GE(back, 0);
        ASSERT_GT(panel, back) << "the panel opens over the map, after its delay";
        // Its title, the level just won, the row (box 3 for it, then the next
        // three levels; the boxes before the first level blank) and its button.
        EXPECT_EQ(lines[panel], "End panel: Win Panel shows: Level Complete! | Level 1 | OK | 2 | 3 | 4 | Next");
        EXPECT_GT(slide, panel);
        EXPECT_GT(closed, slide) << "the show plays before the panel closes";
        // Closed on the map as the level left it: the player beside the
        // zone's panel, the zone counting down.
        EXPECT_GT(IndexOf(lines, "Map: the end panel closes on map 0 (house1), the player at (-4.80, -9.20); "
                                 "Zone1 blocked, 00:5"),
                  closed);
        const int bale = IndexOf(lines, "Coins: a bale of 12 coins worth ");
        ASSERT_GE(bale, 0);
        EXPECT_LT(bale, panel);
        EXPECT_GT(IndexOf(lines, "Coins: all 12 coins of the bale collected", bale), bale);
        EXPECT_EQ(Count(lines, "End panel: "), 2);
        EXPECT_EQ(Count(lines, "<color=#0000FFFF> ? Level Loaded"), 1) << "the game scene is loaded once";
        EXPECT_EQ(r["prefs"]["Coin-DF"], NumberAfter(lines[bale], "worth ")) << "the bale's coins, committed";
        EXPECT_EQ(r["prefs"]["CollectedCoin-DF"], 0);
        EXPECT_EQ(r["prefs"]["LevelNo-DF"], 1);
        EXPECT_EQ(r["prefs"]["PlayedLevel_0_Zone1"], 1);
    }
}

// A lost level ends on the fail panel; its restart plays the same level
// again at once, and the win after it pays the finish's income and the
// bale, as a first win does, and nothing more.
TEST(GameSceneBinary, ALostLevelsRestartPlaysItAgainAndTheWinAfterItPaysAsAFirstWin) {
    const nlohmann::json r = Play("fail_then_restart.script");
    ASSERT_TRUE(r.is_object());
    const std::vector<std::string> lines = Lines(r);
    ExpectNoFaults(r);
    const int lost = IndexOf(lines, "Level ended: ");
    const int fail = IndexOf(lines, "End panel: Fail Panel shows: ");
    const int again = IndexOf(lines, "Map: Zone1 plays its level again");
    const int won = IndexOf(lines, "Level ended: ", lost + 1);
    const int bale = IndexOf(lines, "Coins: a bale of 12 coins worth ");
    const int panel = IndexOf(lines, "End panel: Win Panel shows: ");
    ASSERT_GE(lost, 0);
    ASSERT_GT(fail, lost);
    EXPECT_EQ(lines[fail], "End panel: Fail Panel shows: Level Failed | Mask the edges before you paint! | Try Again");
    ASSERT_GT(again, fail);
    const int closedOn = IndexOf(lines, "Map: the end panel closes on map 0 (house1), the player at (-4.80, -9.20)", fail);
    EXPECT_GT(closedOn, fail);
    EXPECT_LT(closedOn, again) << "the panel closes on the map, the lost zone open";
    EXPECT_GT(IndexOf(lines, "Map: Level1 started", again), again);
    ASSERT_GT(won, again);
    EXPECT_NE(lines[lost].find(", Fail"), std::string::npos) << lines[lost];
    EXPECT_NE(lines[won].find(", Win"), std::string::npos) << lines[won];
    ASSERT_GT(bale, won);
    EXPECT_GT(panel, bale);
    EXPECT_EQ(Count(lines, "Coins: a bale "), 1) << "a lost level raises no coins";
    EXPECT_EQ(Count(lines, "<color=#0000FFFF> ? Level Loaded"), 1) << "the game scene is loaded once";

    const int lostIncome = NumberAfter(lines[lost], "income ");
    const int wonIncome = NumberAfter(lines[won], "income ");
    const int baleCoins = NumberAfter(lines[bale], "worth ");
    EXPECT_GE(wonIncome, 245);  // 98..100 % of 250
    EXPECT_EQ(baleCoins, wonIncome) << "the bale is the won level's reward";
    EXPECT_EQ(r["prefs"]["Coin-DF"], lostIncome + wonIncome + baleCoins);
    EXPECT_EQ(r["prefs"]["CollectedCoin-DF"], 0);
    EXPECT_EQ(r["prefs"]["LevelNo-DF"], 1);
    std::vector<std::string> ops;
    for (const auto& call : r["analytics"]) ops.push_back(call["op"]);
    EXPECT_EQ(ops, (std::vector<std::string>{"Setup", "MissionStarted", "MissionFailed", "MissionStarted",
                                             "MissionComplete"}));
}

// The committed restart play is the first level's baked plays put together.
TEST(GameSceneBinary, TheRestartPlayIsMadeFromTheBakedPlays) {
    TempFolder dir;
    const auto made = dir.path() / "made.script";
    const std::string command =
        std::string(TP_SOURCE_DIR) + "/scripts/restart_play.sh > " + made.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read(made), read(kScripts / "fail_then_restart.script"))
        << "stale: scripts/restart_play.sh > tests/game/map/fail_then_restart.script";
}

// The shop button of a level's start screen opens the shop with the level
// hidden; closing it comes back to that start screen, from which the level
// starts.
TEST(GameSceneBinary, TheShopOpenedFromTheStartScreenClosesOnIt) {
    // The same at any frame rate.
    for (int fps : {30, 60, 240}) {
        SCOPED_TRACE(testing::Message() << fps << " fps");
        const nlohmann::json r = Play("shop_from_start.script", fps);
        ASSERT_TRUE(r.is_object());
        const std::vector<std::string> lines = Lines(r);
        ExpectNoFaults(r);
        const int opened = IndexOf(lines, "Map: the shop opens over Level1's start screen");
        const int closed = IndexOf(lines, "Map: the shop closes on Level1's start screen");
        const int started = IndexOf(lines, "<color=#FFEB04FF> ? LEVEL : 1 Started");
        ASSERT_GE(opened, 0);
        EXPECT_GT(closed, opened);
        EXPECT_GT(started, closed) << "its start button starts the level";
    }
}
