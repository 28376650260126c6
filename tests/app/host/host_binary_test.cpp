#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/store/data_folder.h"
#include "platform/store/settings_store.h"
#include "support/binary_run.h"
#include "support/temp_folder.h"

namespace {

using HostRun = BinaryRun;

std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

nlohmann::json ReadJson(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return nlohmann::json::parse(s.str(), nullptr, false);
}

TEST(HeadlessHost, RunsFramesAndPrintsTheSummary) {
    TempFolder data;
    HostRun run = RunTapepaint("--headless --frames 600 --data-dir " + Quote(data.path()));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("600 frames, 10.00 s game time, 0 log errors"), std::string::npos) << run.output;
    // Saves go to the data folder asked for.
    EXPECT_TRUE(std::filesystem::exists(SettingsFileIn(data.path()))) << run.output;
}

TEST(HeadlessHost, FrameRateSetsTheFixedStep) {
    TempFolder data;
    HostRun run = RunTapepaint("--headless --frames 90 --fps 30 --data-dir " + Quote(data.path()));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("90 frames, 3.00 s game time"), std::string::npos) << run.output;
}

TEST(HeadlessHost, BadScriptLineStopsBeforeAnyFrame) {
    TempFolder data;
    auto script = data.Write("script.txt", "# warm up\nframes 5\ntap 540 960\n\n  jump 3\nwait 1\n");
    auto report = data.path() / "out.json";
    HostRun run = RunTapepaint("--headless --script " + Quote(script) + " --report " + Quote(report) + " --data-dir " +
                           Quote(data.path() / "saves"));
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("script.txt:5: unknown command 'jump'"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("frames,"), std::string::npos) << "no frame may run: " << run.output;
    EXPECT_FALSE(std::filesystem::exists(report));
}

TEST(HeadlessHost, ScriptRunWritesTheReport) {
    TempFolder data;
    auto script = data.Write("play.txt", "wait 0.5\ntap 540 960\ndown 100 100\nmove 900 1800 0.25\nup\nkey W\nquit\n");
    auto report = data.path() / "reports" / "out.json";
    HostRun run = RunTapepaint("--headless --seed 7 --script " + Quote(script) + " --report " + Quote(report) +
                           " --data-dir " + Quote(data.path() / "saves"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json r = ReadJson(report);
    ASSERT_TRUE(r.is_object()) << run.output;
    for (const char* member : {"scene", "frames", "time", "prefs", "analytics", "log", "haptics"})
        EXPECT_TRUE(r.contains(member)) << member;
    // 30 frames of wait, 1 of tap, 15 of move; quit ends at once.
    EXPECT_EQ(r["frames"], 46);
    EXPECT_NEAR(r["time"].get<double>(), 46.0 / 60.0, 1e-3);
    EXPECT_TRUE(r["scene"].is_string() && !r["scene"].get<std::string>().empty());
    EXPECT_TRUE(r["prefs"].is_object());
    EXPECT_TRUE(r["analytics"].is_array());
    EXPECT_TRUE(r["haptics"].is_array());
    ASSERT_TRUE(r["log"].is_array());
    bool sawStart = false;
    for (const auto& line : r["log"]) {
        ASSERT_TRUE(line.contains("level") && line.contains("text"));
        if (line["text"].get<std::string>().find("Headless run: scene") != std::string::npos) {
            sawStart = true;
            EXPECT_EQ(line["level"], "info");
            EXPECT_NE(line["text"].get<std::string>().find("seed 7"), std::string::npos);
        }
    }
    EXPECT_TRUE(sawStart) << r["log"].dump();
}

TEST(HeadlessHost, StoredKeysShowInPrefs) {
    TempFolder data;
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(SettingsFileIn(data.path())));
        store.SetInt("LevelNo-DF", 4);
        store.SetString("SavedMap", "Harbour");
        store.Close();
    }
    auto report = data.path() / "out.json";
    HostRun run = RunTapepaint("--headless --frames 3 --report " + Quote(report) + " --data-dir " + Quote(data.path()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json r = ReadJson(report);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["prefs"]["LevelNo-DF"], 4) << r["prefs"].dump();
    EXPECT_EQ(r["prefs"]["SavedMap"], "Harbour") << r["prefs"].dump();
    EXPECT_EQ(r["frames"], 3);
}

TEST(HeadlessHost, CommandLineErrors) {
    TempFolder data;
    struct Case {
        std::string args;
        int exitCode;
        const char* says;
    };
    const std::string dir = " --data-dir " + Quote(data.path());
    const Case cases[] = {
        {"", 1, "--headless"},  // no display: no window, and a pointer to the headless host
        {"--headless --jump", 2, "unknown flag '--jump'"},
        // A mistyped maker's folder stops the run before anything plays the shipped files unawares.
        {"--headless --frames 1 --content-dir /nonexistent/levels" + dir, 2, "--content-dir /nonexistent/levels: no such folder"},
        {"--headless --frames ten" + dir, 2, "--frames needs a whole number"},
        {"--headless --fps 0" + dir, 2, "--fps needs a frame rate"},
        {"--headless --scene Nowhere --frames 1" + dir, 2, "no scene named 'Nowhere'"},
        {"--headless --script /nonexistent/s.txt" + dir, 2, "/nonexistent/s.txt: cannot be read"},
        {"--headless --frames 1 --screenshot " + Quote(data.path() / "shots") + dir, 1, "--screenshot needs the window backend"},
        {"--demo --script x.txt", 2, "--demo plays the level by itself"},
        {"--bake level1 --script x.txt", 2, "--bake plays the level's solution by itself"},
        {"--bake Nowhere", 2, "no level 'Nowhere'"},
        {"--autoplay --demo", 2, "--autoplay plays the whole game by itself"},
        {"--headless --levels 2", 2, "give --autoplay too"},
        {"--autoplay --levels 0", 2, "--levels needs a whole number"},
        {"--check /nonexistent/level.json", 2, "/nonexistent/level.json: cannot be read"},
        {"--help", 0, "--autoplay"},
        {"--help", 0, "--bake LEVEL|all"},
        {"--help", 0, "--script FILE"},
        {"--help", 0, "--dev "},
        // A report that cannot be written is a run that failed, even on a full disk.
        {"--headless --frames 1 --report /dev/full" + dir, 1, "Cannot write the report to /dev/full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        HostRun run = RunTapepaint(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}

// A script must be a plain file of a script's size, and a report must go
// into a folder that exists and never over the saves: each is refused at
// once, before any frame, with what is wrong; the saves are left whole.
TEST(HeadlessHost, ScriptAndReportPathsThatCannotWorkAreRefusedAtOnce) {
    TempFolder data;
    const std::filesystem::path saves = data.path() / "saves";
    ASSERT_EQ(RunTapepaint("--headless --frames 2 --data-dir " + Quote(saves)).exitCode, 0);
    SettingsStore store;
    ASSERT_TRUE(store.Open(SettingsFileIn(saves)));
    store.SetInt("Coin-DF", 4097);
    store.Close();
    const std::filesystem::path fifo = data.path() / "script.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(data.path() / "a folder");
    std::ofstream(data.path() / "ok.txt") << "frames 2\n";
    struct Case {
        std::string args;
        const char* says;
    };
    const std::string dir = " --data-dir " + Quote(saves);
    const Case cases[] = {
        {"--headless --script /dev/zero" + dir, "/dev/zero: cannot be read (not a regular file)"},
        {"--headless --script " + Quote(fifo) + dir, "script.fifo: cannot be read (not a regular file)"},
        {"--headless --script " + Quote(data.path() / "a folder") + dir, "a folder: cannot be read (not a regular file)"},
        {"--headless --script " + Quote(data.path() / "ok.txt") + " --report " + Quote(saves / "settings.db") + dir,
         "settings.db is the game's own save file"},
        {"--headless --script " + Quote(data.path() / "ok.txt") + " --report " + Quote(saves / "." / "analytics.jsonl") + dir,
         "is the game's own save file"},
        {"--headless --script " + Quote(data.path() / "ok.txt") + " --report " + Quote(saves / "settings.db-wal") + dir,
         "is the game's own save file"},
        {"--headless --frames 1 --report " + Quote(data.path() / "a folder") + dir, "a folder is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // The time limit only guards the test: a refused run ends at once.
        HostRun run = RunTapepaint(c.args, "timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY");
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("frames,"), std::string::npos) << "no frame ran\n" << run.output;
    }
    ASSERT_TRUE(store.Open(SettingsFileIn(saves)));
    EXPECT_EQ(store.GetInt("Coin-DF"), 4097) << "the saves are whole";
    store.Close();
}

// A second game started on the folder of a running one shows the saves but
// writes nothing to them: the two would overwrite each other's counts.
TEST(HeadlessHost, ASecondGameOnOneDataFolderPlaysFromACopy) {
    TempFolder data;
    const std::filesystem::path saves = data.path() / "saves";
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(SettingsFileIn(saves)));
        store.SetInt("Coin-DF", 4097);
    }
    // The first game: long enough to be running when the second starts.
    const std::string first = "env -u DISPLAY -u WAYLAND_DISPLAY '" TAPEPAINT_BIN "' --headless --frames 100000000 --data-dir " +
                              Quote(saves) + " > " + Quote(data.path() / "first.out") + " 2>&1 & echo $!";
    FILE* started = popen(first.c_str(), "r");
    ASSERT_NE(started, nullptr);
    int pid = 0;
    ASSERT_EQ(fscanf(started, "%d", &pid), 1);
    pclose(started);
    // Running once its log says so.
    for (int i = 0; i < 600; ++i) {
        std::ifstream out(data.path() / "first.out");
        std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
        if (text.find("Headless run:") != std::string::npos) break;
        usleep(10000);
    }
    auto script = data.Write("credit.txt", "frames 2\nkey C\nframes 2\n");
    HostRun second = RunTapepaint("--headless --script " + Quote(script) + " --report " + Quote(data.path() / "r.json") +
                                  " --data-dir " + Quote(saves));
    kill(pid, SIGKILL);
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("another TapePaint is playing on this data folder"), std::string::npos) << second.output;
    const nlohmann::json r = ReadJson(data.path() / "r.json");
    EXPECT_EQ(r["prefs"]["Coin-DF"].get<int>() + r["prefs"].value("CollectedCoin-DF", 0), 4197)
        << "the saves are shown, with the second game's own credit, in memory";
    usleep(100000);

    SettingsStore store;
    ASSERT_TRUE(store.Open(SettingsFileIn(saves)));
    EXPECT_EQ(store.GetInt("Coin-DF") + store.GetInt("CollectedCoin-DF"), 4097)
        << "nothing of the second game reached the file";
    // The killed first game left the folder free.
    HostRun third = RunTapepaint("--headless --frames 2 --data-dir " + Quote(saves));
    EXPECT_EQ(third.output.find("another TapePaint"), std::string::npos) << third.output;
}

// The player's saves are theirs alone, even for a game started with umask 000.
TEST(HeadlessHost, SavesArePrivateUnderAnyUmask) {
    TempFolder data;
    std::filesystem::path folder = data.path() / "new" / "tapepaint";
    HostRun run = RunTapepaint("--headless --frames 3 --data-dir " + Quote(folder) + " --report " +
                                   Quote(data.path() / "reports" / "report.json"),
                               "umask 000; env -u DISPLAY -u WAYLAND_DISPLAY");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto mode = [](const std::filesystem::path& p) {
        struct stat info {};
        lstat(p.c_str(), &info);
        return info.st_mode & 0777;
    };
    EXPECT_EQ(mode(data.path() / "new"), 0700u);
    EXPECT_EQ(mode(folder), 0700u);
    EXPECT_EQ(mode(folder / "settings.db"), 0600u);
    EXPECT_EQ(mode(folder / "analytics.jsonl"), 0600u);
    EXPECT_EQ(mode(data.path() / "reports" / "report.json"), 0600u) << "the report holds every saved value";
    EXPECT_EQ(mode(data.path() / "reports"), 0700u);
    EXPECT_NE(run.output.find("made the folder " + (data.path() / "reports").string() + " for the report"),
              std::string::npos)
        << "a folder made for the report is said\n" << run.output;
}

#ifdef TP_HAVE_BACKEND
// The window host loads its scene before it opens the window: an unknown name
// stops it there, listing the scenes it has, as the headless host does. The
// display named here is never opened.
TEST(WindowHost, UnknownSceneListsTheKnownScenes) {
    TempFolder data;
    HostRun run = RunTapepaint("--scene Nowhere --data-dir " + Quote(data.path()),
                               "env -u WAYLAND_DISPLAY DISPLAY=:tapepaint-test");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("no scene named 'Nowhere' (scenes: Boot, "), std::string::npos) << run.output;
}
#endif

// The demo is the autoplay bot's careful play from the first scene: the
// first house's level starts by itself on the map, is won, paid and
// reported, the player is back on the map, and the print-out says so. The
// reward is paid twice: by the level's finish screen, and again by the
// bale's coins on the map.
TEST(HeadlessHost, DemoPlaysTheFirstLevelAndPrintsWhatHappened) {
    TempFolder data;
    HostRun run = RunTapepaint("--headless --demo --data-dir " + Quote(data.path()));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* says : {"What happened:", "Level ended: success rate", ", Win", "MissionStarted(1, ",
                             "MissionComplete(", "scene 'Game'",
                             "Map: back on map 0 (house1)", "Zone1 blocked, 00:59",
                             " 0 log errors"})
        EXPECT_NE(run.output.find(says), std::string::npos) << says << "\n" << run.output;
    // The saved values stand in one column, however long the longest key.
    for (const char* saved : {R"(\n    Coin-DF +500\n)", R"(\n    LevelNo-DF +1\n)"})
        EXPECT_TRUE(std::regex_search(run.output, std::regex(saved))) << saved << "\n" << run.output;
    EXPECT_EQ(run.output.find("MissionFailed"), std::string::npos) << run.output;
    // For a person: the store's values one a line, not its raw JSON.
    EXPECT_EQ(run.output.find("\"prefs\""), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("{\"datas\""), std::string::npos) << run.output;
}

// Without --data-dir the demo plays on a temporary folder: the player's
// data folder is neither made nor touched, and the folder goes afterwards.
TEST(HeadlessHost, DemoNeverTouchesThePlayersSaves) {
    TempFolder home;
    const auto xdg = home.path() / "xdg";
    const auto tmp = home.path() / "tmp";
    std::filesystem::create_directories(tmp);
    HostRun run = RunTapepaint("--headless --demo", "env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME=" + Quote(xdg) +
                                                        " HOME=" + Quote(home.path()) + " TMPDIR=" + Quote(tmp));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("temporary data folder"), std::string::npos) << run.output;
    EXPECT_TRUE(std::regex_search(run.output, std::regex(R"(\n    LevelNo-DF +1\n)"))) << "the demo still saves, elsewhere";
    EXPECT_FALSE(std::filesystem::exists(xdg)) << "the player's data folder was made";
    EXPECT_FALSE(std::filesystem::exists(home.path() / ".local")) << "the player's data folder was made";
    EXPECT_TRUE(std::filesystem::is_empty(tmp)) << "the temporary folder is left behind";
}

// Cut short by --frames (here while the loading screen still covers the
// game), the demo says the level did not get played.
TEST(HeadlessHost, DemoCutShortSaysSo) {
    TempFolder data;
    HostRun run = RunTapepaint("--headless --demo --frames 45 --data-dir " + Quote(data.path()));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Demo: the level did not answer the bot in time (frame 45)"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("45 frames"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("MissionStarted"), std::string::npos) << run.output;
}

}  // namespace

namespace {

TEST(HeadlessHost, LoadsAJsonSceneFromTheContentFolderAndReportsItsErrors) {
    TempFolder data;
    data.Write("content/scenes/AppHostTestRoom.json",
               R"({"objects": [{"name": "Wall", "colour": "red", "position": [0, 1, 0]},
                               {"name": "Lamp", "components": [{"type": "NoSuchThing"}]}]})");
    auto report = data.path() / "out.json";
    HostRun run = RunTapepaint("--headless --frames 5 --scene AppHostTestRoom --content-dir " +
                               Quote(data.path() / "content") + " --report " + Quote(report) + " --data-dir " +
                               Quote(data.path() / "saves"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("scene 'AppHostTestRoom', 5 frames"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("3 log errors"), std::string::npos) << run.output;
    nlohmann::json r = ReadJson(report);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["scene"], "AppHostTestRoom");
    std::string log = r["log"].dump();
    for (const char* line : {
             "content/scenes/AppHostTestRoom.json: objects[0].colour: no such member of an object",
             "content/scenes/AppHostTestRoom.json: objects[1].components[0]: unknown component type 'NoSuchThing'",
             "Scene 'AppHostTestRoom' did not build completely."})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

}  // namespace
