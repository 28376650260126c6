#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/levels/level_baker.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_file.h"
#include "game/map/game_scene.h"
#include "platform/render/texture.h"
#include "platform/render/texture_io.h"
#include "platform/scene/content_paths.h"
#include "support/binary_run.h"
#include "support/temp_folder.h"

// Every shipped level played through the built binary from its committed
// input scripts, the way a tester replays a run: from the first scene, which
// loads the map where a fresh start plays the first house's level by itself
// (or from the level's own scene when the script says so), to the level's
// finish screen and back to the map. The scripts and the reference picture are what
// `tapepaint --bake LEVEL` writes from the autoplay bot.

namespace {

// Whether `paid` is what the first coins of a bale worth `reward` add up
// to, for some number of coins: the bale splits the reward over its
// twelve coins, the first (reward mod 12) of them one coin more.
bool PaidByTheFirstCoinsOfABale(int paid, int reward) {
    constexpr int kCoins = 12;
    int sum = 0;
    if (paid == 0) return true;
    for (int i = 0; i < kCoins; ++i) {
        sum += reward / kCoins + (i < reward % kCoins ? 1 : 0);
        if (sum == paid) return true;
    }
    return false;
}


// Hand-written plays live beside the tests.
const std::filesystem::path kScriptFolder = std::filesystem::path(TP_SOURCE_DIR) / "tests" / "game" / "levels";

struct Play {
    std::filesystem::path level;  // the level file
    bool careful;                 // the solution, or only start and finish
};

void PrintTo(const Play& play, std::ostream* os) {
    *os << play.level.filename().string() << (play.careful ? " careful" : " careless");
}

std::vector<Play> ShippedPlays() {
    std::vector<Play> plays;
    for (const auto& file : LevelFile::ShippedLevels())
        for (bool careful : {true, false}) plays.push_back({file, careful});
    return plays;
}

std::string PlayName(const testing::TestParamInfo<Play>& info) {
    std::string name = info.param.level.stem().string() + (info.param.careful ? "Careful" : "Careless");
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool SameColours(const Texture& a, const Texture& b, int* differing) {
    *differing = 0;
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Rgba8 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b) ++*differing;
        }
    return *differing == 0;
}


std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

struct LevelEnded {
    int count = 0;
    std::string line;
    float rate = -1.f;
    float tape = -1.f;
    int income = -1;
    std::string result;
};

LevelEnded FindLevelEnded(const nlohmann::json& log) {
    static const std::regex kLine(
        R"(Level ended: success rate ([0-9.]+)%, tape accuracy ([0-9.]+)%, income (-?[0-9]+), (Win|Fail))");
    LevelEnded found;
    for (const auto& entry : log) {
        const std::string text = entry.value("text", "");
        std::smatch m;
        if (!std::regex_search(text, m, kLine)) continue;
        ++found.count;
        found.line = text;
        found.rate = std::stof(m[1]);
        found.tape = std::stof(m[2]);
        found.income = std::stoi(m[3]);
        found.result = m[4];
        EXPECT_EQ(entry.value("level", ""), "info") << text;
    }
    return found;
}

std::vector<float> StripLengths(const nlohmann::json& log) {
    static const std::regex kLine(R"(Tape laid: length ([0-9.]+))");
    std::vector<float> lengths;
    for (const auto& entry : log) {
        const std::string text = entry.value("text", "");
        std::smatch m;
        if (std::regex_search(text, m, kLine)) lengths.push_back(std::stof(m[1]));
    }
    return lengths;
}

std::vector<std::string> AnalyticsOps(const nlohmann::json& analytics) {
    std::vector<std::string> ops;
    for (const auto& call : analytics) ops.push_back(call.value("op", ""));
    return ops;
}

}  // namespace

// The committed scripts and picture are what the bot plays now: a changed
// level or tool shows here as a stale file (rewrite with tapepaint --bake).
class LevelRecording : public testing::TestWithParam<Play> {};

TEST_P(LevelRecording, CommittedFilesAreWhatTheBotPlays) {
    const Play play = GetParam();
    const std::optional<LevelFile::Level> level = LevelFile::Load(play.level);
    ASSERT_TRUE(level) << play.level;
    const LevelBaker::Recording recording = LevelBaker::Record(*level, play.careful);
    ASSERT_TRUE(recording.ok) << recording.error;

    const auto script = LevelBaker::ScriptPath(play.level, play.careful);
    ASSERT_TRUE(std::filesystem::exists(script)) << "write it with tapepaint --bake " << level->name;
    EXPECT_EQ(ReadFile(script), recording.script) << script << " is stale: tapepaint --bake " << level->name;
    if (!play.careful) return;
    // The reference is what the perfect play leaves in the scored block.
    const auto picture = ContentPaths::Find(level->reference);
    ASSERT_FALSE(picture.empty()) << "bake it with tapepaint --bake " << level->name;
    auto committed = LoadPng(picture.string());
    int differing = 0;
    EXPECT_TRUE(SameColours(*committed, *recording.picture, &differing))
        << picture << " is stale (" << differing << " texels differ): tapepaint --bake " << level->name;
}

// Each script through the binary: the careful play wins and is paid, the
// careless one fails and is paid its share; the outcome line is logged once,
// and (from the first scene) the loop reports and stores the result.
class LevelScripts : public testing::TestWithParam<Play> {};

TEST_P(LevelScripts, PlaysThroughTheBinary) {
    const Play play = GetParam();
    const std::optional<LevelFile::Level> level = LevelFile::Load(play.level);
    ASSERT_TRUE(level) << play.level;
    const auto scriptFile = LevelBaker::ScriptPath(play.level, play.careful);
    const std::string startScene = LevelBaker::StartSceneOf(ReadFile(scriptFile));
    TempFolder dir;
    ASSERT_FALSE(dir.path().empty());
    const auto report = dir.path() / "report.json";
    const BinaryRun run = RunTapepaint("--headless --script " + Quote(scriptFile) + " --report " + Quote(report) +
                                       " --data-dir " + Quote(dir.path() / "saves") +
                                       (startScene.empty() ? "" : " --scene " + startScene));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json r = nlohmann::json::parse(ReadFile(report), nullptr, false);
    ASSERT_TRUE(r.is_object()) << run.output;
    // From the first scene the level is played on the map of the game
    // scene, which is still there when the level has ended.
    EXPECT_EQ(r.value("scene", ""), startScene.empty() ? std::string(kGameSceneName) : LevelSceneName(play.level));

    const LevelEnded ended = FindLevelEnded(r["log"]);
    std::cout << "[" << scriptFile.filename().string() << "] " << ended.line << " (" << r.value("frames", 0) << " frames)\n";
    ASSERT_EQ(ended.count, 1) << r["log"].dump(1);
    if (play.careful) {
        EXPECT_GE(ended.rate, 95.f);
        EXPECT_FLOAT_EQ(ended.tape, 100.f) << "every strip on its line";
        EXPECT_EQ(ended.result, "Win");
    } else {
        EXPECT_LT(ended.rate, 25.f);
        EXPECT_EQ(ended.result, "Fail");
    }
    // The income logged is the finish step's share of the level's earning
    // (the logged rate is rounded, so one coin either way).
    EXPECT_NEAR(ended.income, ended.rate / 100.f * level->earning, 1.f) << ended.line;
    for (const auto& entry : r["log"]) EXPECT_NE(entry.value("level", ""), "error") << entry.value("text", "");
    for (const auto& entry : r["log"]) EXPECT_NE(entry.value("level", ""), "warning") << entry.value("text", "");
    if (!startScene.empty()) return;  // no loop in the level's own scene

    // The loop heard the end: the publisher has the start and the result,
    // the coins are committed and a win moves the level number on.
    const std::vector<std::string> expected = {"Setup", "MissionStarted", play.careful ? "MissionComplete" : "MissionFailed"};
    EXPECT_EQ(AnalyticsOps(r["analytics"]), expected) << r["analytics"].dump();
    const nlohmann::json& prefs = r["prefs"];
    // The finish step's income, and what the coins of a won level's bale
    // have paid by the end of the script (none after a fail).
    const int paidByCoins = prefs.value("Coin-DF", -1) - ended.income;
    EXPECT_TRUE(play.careful ? PaidByTheFirstCoinsOfABale(paidByCoins, ended.income) : paidByCoins == 0)
        << paidByCoins << " " << prefs.dump();
    EXPECT_EQ(prefs.value("CollectedCoin-DF", -1), 0) << "nothing left pending";
    EXPECT_EQ(prefs.value("LevelNo-DF", 0), play.careful ? 1 : 0);
    EXPECT_EQ(prefs.contains("LevelTutorial"), play.careful) << "the first-level tutorial ends only with a win";
    // Back on the map, the zone blocked after a win and open after a fail.
    EXPECT_EQ(prefs.contains("PlayedLevel_0_Zone1"), play.careful);
    bool back = false;
    for (const auto& entry : r["log"]) {
        const std::string text = entry.value("text", "");
        if (text.rfind("Map: back on ", 0) != 0) continue;
        back = true;
        EXPECT_EQ(text.find("Zone1 blocked") != std::string::npos, play.careful) << text;
    }
    EXPECT_TRUE(back) << "the player is back on the map after the level";
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelRecording, testing::ValuesIn(ShippedPlays()), PlayName);
INSTANTIATE_TEST_SUITE_P(Shipped, LevelScripts, testing::ValuesIn(ShippedPlays()), PlayName);

// --bake through the binary, on a level of a content folder of its own:
// the picture and both scripts are written beside the level file, the
// careful script replays to a win and the careless one to a fail; a bad
// level is refused, an unknown one named.
TEST(LevelBake, TheBinaryBakesALevelAndItsScriptsReplay) {
    TempFolder dir;
    ASSERT_FALSE(dir.path().empty());
    const auto content = dir.path() / "content";
    std::filesystem::create_directories(content / "levels");
    const auto fixture = std::filesystem::path(TP_SOURCE_DIR) / "tests" / "game" / "levels" / "fixtures" / "small_level.json";
    std::filesystem::copy_file(fixture, content / "levels" / "small.json");

    const BinaryRun bake = RunTapepaint("--content-dir " + Quote(content) + " --bake small");
    ASSERT_EQ(bake.exitCode, 0) << bake.output;
    EXPECT_NE(bake.output.find("Baked Small"), std::string::npos) << bake.output;
    const auto picture = content / "levels" / "small_reference.png";
    ASSERT_TRUE(std::filesystem::exists(picture)) << bake.output;
    auto written = LoadPng(picture.string());
    EXPECT_EQ(written->width(), 170);
    EXPECT_EQ(written->height(), 170);

    for (bool careful : {true, false}) {
        SCOPED_TRACE(careful ? "careful" : "careless");
        const auto script = content / "levels" / (careful ? "small.careful.script" : "small.careless.script");
        ASSERT_TRUE(std::filesystem::exists(script));
        EXPECT_EQ(LevelBaker::StartSceneOf(ReadFile(script)), "Small") << "played from the level's own scene";
        const auto report = dir.path() / (careful ? "careful.json" : "careless.json");
        const BinaryRun run = RunTapepaint("--headless --content-dir " + Quote(content) + " --scene Small --script " +
                                           Quote(script) + " --report " + Quote(report) + " --data-dir " +
                                           Quote(dir.path() / (careful ? "saves1" : "saves2")));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const nlohmann::json r = nlohmann::json::parse(ReadFile(report), nullptr, false);
        ASSERT_TRUE(r.is_object());
        const LevelEnded ended = FindLevelEnded(r["log"]);
        ASSERT_EQ(ended.count, 1) << r["log"].dump(1);
        EXPECT_EQ(ended.result, careful ? "Win" : "Fail") << ended.line;
        if (careful) { EXPECT_GE(ended.rate, 95.f) << ended.line; }
    }

    // A level whose careless play does not fail is no level: here its brush
    // is never held long enough to go down, so its picture is the bare wall.
    std::string lazy = ReadFile(fixture);
    const std::string hold = "\"hold\": 3.5";
    for (size_t at = lazy.find(hold); at != std::string::npos; at = lazy.find(hold))
        lazy.replace(at, hold.size(), "\"hold\": 0.1");
    std::ofstream(content / "levels" / "lazy.json") << lazy;
    const BinaryRun refused = RunTapepaint("--content-dir " + Quote(content) + " --bake lazy");
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_NE(refused.output.find("it must fail"), std::string::npos) << refused.output;
    EXPECT_FALSE(std::filesystem::exists(content / "levels" / "lazy.careful.script")) << "nothing written";
    auto kept = LoadPng(picture.string());
    int differing = 0;
    EXPECT_TRUE(SameColours(*written, *kept, &differing)) << "the picture of the shared name is put back";

    std::ofstream(content / "levels" / "broken.json") << "{\"name\": ";
    const BinaryRun broken = RunTapepaint("--content-dir " + Quote(content) + " --bake broken");
    EXPECT_EQ(broken.exitCode, 1) << broken.output;
    EXPECT_NE(broken.output.find("broken.json"), std::string::npos) << broken.output;
    const BinaryRun unknown = RunTapepaint("--content-dir " + Quote(content) + " --bake nosuch");
    EXPECT_EQ(unknown.exitCode, 2) << unknown.output;
}

// A play timed in seconds, as a person plays, gives the same game at any
// frame rate: a finger's movement moves the tools equally far at 30 or 240
// frames a second, so the strips come out as long and the wall as painted.
TEST(Level1TimedPlay, EndsTheSameAtEveryFrameRate) {
    struct Outcome { int fps; LevelEnded ended; std::vector<float> strips; };
    std::vector<Outcome> outcomes;
    for (int fps : {60, 30, 120, 240}) {
        SCOPED_TRACE(testing::Message() << fps << " fps");
        TempFolder dir;
        ASSERT_FALSE(dir.path().empty());
        const auto report = dir.path() / "report.json";
        const BinaryRun run = RunTapepaint("--headless --fps " + std::to_string(fps) + " --script " +
                                           Quote(kScriptFolder / "careful_play_timed.script") + " --report " +
                                           Quote(report) + " --data-dir " + Quote(dir.path() / "saves"));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const nlohmann::json r = nlohmann::json::parse(ReadFile(report), nullptr, false);
        ASSERT_TRUE(r.is_object()) << run.output;
        Outcome o{fps, FindLevelEnded(r["log"]), StripLengths(r["log"])};
        std::cout << "[timed play] " << fps << " fps: " << o.ended.line << ", strips";
        for (float l : o.strips) std::cout << " " << l;
        std::cout << "\n";
        ASSERT_EQ(o.ended.count, 1) << "the level never ended";
        ASSERT_EQ(o.strips.size(), 2u) << "one strip on each guide line";
        outcomes.push_back(o);
    }
    const Outcome& reference = outcomes.front();  // 60 fps, the feel the tools were tuned at
    EXPECT_EQ(reference.ended.result, "Win");
    EXPECT_GE(reference.ended.rate, 95.f);
    for (const Outcome& o : outcomes) {
        SCOPED_TRACE(testing::Message() << o.fps << " fps");
        EXPECT_EQ(o.ended.result, reference.ended.result);
        EXPECT_NEAR(o.ended.rate, reference.ended.rate, 2.f);
        EXPECT_NEAR(o.ended.tape, reference.ended.tape, 2.f);
        for (size_t i = 0; i < o.strips.size(); ++i)
            EXPECT_NEAR(o.strips[i], reference.strips[i], 0.02f * reference.strips[i]) << "strip " << i;
    }
}

namespace {

// What a play through the binary ended with: the level's end, the paint's
// raw match (before near-perfect results are rounded up) and what the hand said.
struct PlayEnd {
    LevelEnded ended;
    float raw = -1.f;
    std::vector<std::string> said;
};

PlayEnd PlayThroughTheBinary(const std::filesystem::path& script, const std::filesystem::path& saves, int fps,
                             const std::string& scene = "") {
    PlayEnd end;
    TempFolder dir;
    const auto report = dir.path() / "report.json";
    const BinaryRun run = RunTapepaint("--headless --fps " + std::to_string(fps) + " --script " + Quote(script) +
                                       " --report " + Quote(report) + " --data-dir " + Quote(saves) +
                                       (scene.empty() ? "" : " --scene " + scene));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json r = nlohmann::json::parse(ReadFile(report), nullptr, false);
    if (!r.is_object()) {
        ADD_FAILURE() << "no report: " << run.output;
        return end;
    }
    end.ended = FindLevelEnded(r["log"]);
    static const std::regex kMatched(R"(Paint matched: [0-9]+ of [0-9]+ pixels \(([0-9.]+)%\))");
    const std::string hand = "Hand: ";
    for (const auto& entry : r["log"]) {
        const std::string text = entry.value("text", "");
        std::smatch m;
        if (std::regex_search(text, m, kMatched)) end.raw = std::stof(m[1]);
        if (text.rfind(hand, 0) == 0) end.said.push_back(text.substr(hand.size()));
    }
    return end;
}

const std::filesystem::path kPlays = kScriptFolder / "plays";

}  // namespace

// A new player on a fresh data folder who does what each hint says where
// the hand points, and otherwise only what the picture plainly asks (the
// second stripe, the rest of the wall, Done, the rip), wins the first level
// at 95 % or more, at 30, 60 and 240 frames a second. A first slide too
// short to pull the strips off brings the rip hint back.
TEST(HandMadePlays, ANewPlayerFollowingTheHintsWinsTheFirstLevel) {
    const std::vector<std::string> hints = {"Tap and Drag To Taping", "Select Paint",     "Select Size Tab",
                                            "Select Brush Size",      "Drag to Paint",    "Tap and Hold to FILL",
                                            "Slide To Rip Tape",      "Slide To Rip Tape"};
    for (int fps : {30, 60, 240}) {
        SCOPED_TRACE(testing::Message() << fps << " fps");
        TempFolder saves;
        const PlayEnd end = PlayThroughTheBinary(kPlays / "level1_new_player.script", saves.path() / "saves", fps);
        EXPECT_EQ(end.said, hints);
        EXPECT_EQ(end.ended.count, 1);
        EXPECT_EQ(end.ended.result, "Win") << end.ended.line;
        EXPECT_GE(end.raw, 95.f) << end.ended.line;
    }
}

// Plays of a person's hand, timed in seconds, on several levels (wobbly
// strips, flicks that carry the machine, scrubbing, held fills), end the same
// at 30 and 240 frames a second as at 60: the same end, and the raw paint
// match within 2 points. The later levels are played by a returning player,
// whose first level was won by the new player's play.
TEST(HandMadePlays, EndTheSameAtEveryFrameRate) {
    TempFolder dir;
    const auto returning = dir.path() / "returning";
    const PlayEnd first = PlayThroughTheBinary(kPlays / "level1_new_player.script", returning, 60);
    ASSERT_EQ(first.ended.result, "Win") << "the returning player has won the first level";

    struct Case {
        const char* script;
        const char* scene;  // empty: from the first scene, on a fresh data folder
    };
    for (const Case& c : {Case{"level1_new_player.script", ""}, Case{"level1_scrubber.script", ""},
                          Case{"level2_flicks.script", "Level2"}, Case{"level3_two_coats.script", "Level3"}}) {
        std::vector<std::pair<int, PlayEnd>> ends;
        for (int fps : {60, 30, 240}) {
            SCOPED_TRACE(testing::Message() << c.script << " at " << fps << " fps");
            TempFolder run;
            const auto saves = run.path() / "saves";
            if (*c.scene) std::filesystem::copy(returning, saves, std::filesystem::copy_options::recursive);
            ends.emplace_back(fps, PlayThroughTheBinary(kPlays / c.script, saves, fps, c.scene));
            const PlayEnd& e = ends.back().second;
            std::cout << "[hand-made play] " << c.script << " " << fps << " fps: " << e.ended.result << ", raw "
                      << e.raw << " %, " << e.ended.line << "\n";
            ASSERT_EQ(e.ended.count, 1) << "the level never ended";
            ASSERT_GE(e.raw, 0.f);
        }
        const PlayEnd& reference = ends.front().second;
        for (const auto& [fps, e] : ends) {
            SCOPED_TRACE(testing::Message() << c.script << " at " << fps << " fps");
            EXPECT_EQ(e.ended.result, reference.ended.result);
            EXPECT_NEAR(e.raw, reference.raw, 2.f);
        }
    }
}
