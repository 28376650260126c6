#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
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

#include "game/levels/autoplay_bot.h"
#include "game/levels/level1_layout.h"
#include "platform/input/input_event.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/render/screen.h"
#include "platform/scene/game_scenes.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"
#include "platform/util/random.h"

// The level played through the built binary from committed input scripts,
// the way a tester replays a run: from the first scene, which loads the
// level, to the end screen. The scripts are recorded from the autoplay bot
// in-process; TP_BAKE_LEVELS=1 rewrites them.

namespace {

constexpr float kDt = 1.f / 60.f;  // the host's default frame rate

const std::filesystem::path kScriptFolder = std::filesystem::path(TP_SOURCE_DIR) / "tests" / "game" / "levels";

struct Play {
    const char* file;
    bool careful;  // tapes and paints, or only starts and finishes
};
const Play kPlays[] = {{"careful_play.script", true}, {"careless_play.script", false}};

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Number(float v) {
    // Nine significant digits give back the very float when read.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

// Turns the bot's pointer events into script lines: the host sends a
// down or up with the next frame it runs, and a one-frame move in its frame.
class ScriptWriter {
public:
    explicit ScriptWriter(std::string header) : _text(std::move(header)) {}

    void Pointer(AutoplayBot::Pointer kind, Vec2 at, int frame) {
        RunTo(frame);
        const std::string point = Number(at.x) + " " + Number(at.y);
        switch (kind) {
            case AutoplayBot::Pointer::Down: _text += "down " + point + "\n"; break;
            case AutoplayBot::Pointer::Up: _text += "up\n"; break;
            case AutoplayBot::Pointer::Move:
                _text += "move " + point + " 0.0167\n";
                ++_frame;
                break;
        }
    }
    // The frames after the last event, and two seconds more for the end
    // screen's panel, which comes a second after the level's end.
    std::string Finish(int frames) {
        RunTo(frames);
        return _text + "wait 2\n";
    }

private:
    void RunTo(int frame) {
        if (frame > _frame) _text += "frames " + std::to_string(frame - _frame) + "\n";
        _frame = std::max(_frame, frame);
    }
    std::string _text;
    int _frame = 0;
};

struct BinaryRun {
    int exitCode = -1;
    std::string output;
};

// No display, so nothing can open a window.
BinaryRun RunTapepaint(const std::string& args) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" TAPEPAINT_BIN "' " + args + " 2>&1";
    BinaryRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tp_level_scripts_XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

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

// The committed scripts are what the bot plays now: a changed level or
// tool shows here as a stale script (rewrite with TP_BAKE_LEVELS=1).
class Level1ScriptRecording : public testing::TestWithParam<Play> {};

TEST_P(Level1ScriptRecording, CommittedScriptIsWhatTheBotPlays) {
    const Play play = GetParam();
    SettingsStore::Instance().DeleteAll();
    Screen::ResetSize();
    Random::Seed(0);  // as the host seeds by default
    Engine engine;
    ScriptedInputSource& input = InputSystem::Current().Scripted();
    AutoplayBot bot(engine, input, kDt);
    ScriptWriter writer(std::string("# Level1, ") + (play.careful ? "careful" : "careless") +
                        " play from the first scene, recorded from the autoplay bot (TP_BAKE_LEVELS=1 rewrites it).\n" +
                        "# Points in canvas units of 1080 x 1920; one frame is 1/60 s.\n");
    bot.onPointer = [&writer](AutoplayBot::Pointer kind, Vec2 at, int frame) { writer.Pointer(kind, at, frame); };
    // As the host starts: the first scene, whose loop loads the level.
    RegisterGameScenes(engine.scenes());
    ASSERT_TRUE(engine.scenes().LoadScene(0));

    ASSERT_TRUE(bot.WaitForStartButton(30.f)) << "the loading screen never let a tap reach the start button";
    ASSERT_TRUE(bot.Start());
    if (play.careful) {
        ASSERT_TRUE(bot.TapeTheLines());
        ASSERT_TRUE(bot.FillBlock(0));
    }
    ASSERT_TRUE(bot.FinishLevel());
    const std::string script = writer.Finish(bot.frames());

    const auto file = kScriptFolder / play.file;
    const char* bake = std::getenv("TP_BAKE_LEVELS");
    if (bake && std::string(bake) == "1") {
        std::ofstream(file) << script;
        std::cout << "[scripts] wrote " << file << " (" << bot.frames() << " frames)\n";
    }
    ASSERT_TRUE(std::filesystem::exists(file)) << "write it with TP_BAKE_LEVELS=1";
    EXPECT_EQ(ReadFile(file), script) << play.file << " is stale";
}

// Each script through the binary, from the first scene: the careful play
// wins and is paid, the careless one fails and is paid its share; the
// outcome line is logged once, and the loop reports and stores the result.
class Level1Scripts : public testing::TestWithParam<Play> {};

TEST_P(Level1Scripts, PlaysThroughTheBinary) {
    const Play play = GetParam();
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const auto report = dir.path() / "report.json";
    const BinaryRun run = RunTapepaint("--headless --script " + Quote(kScriptFolder / play.file) + " --report " +
                                       Quote(report) + " --data-dir " + Quote(dir.path() / "saves"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json r = nlohmann::json::parse(ReadFile(report), nullptr, false);
    ASSERT_TRUE(r.is_object()) << run.output;
    EXPECT_EQ(r.value("scene", ""), "Level1") << "the end screen is up over the level played";

    const LevelEnded ended = FindLevelEnded(r["log"]);
    std::cout << "[" << play.file << "] " << ended.line << " (" << r.value("frames", 0) << " frames)\n";
    ASSERT_EQ(ended.count, 1) << r["log"].dump(1);
    if (play.careful) {
        EXPECT_GE(ended.rate, 95.f);
        EXPECT_FLOAT_EQ(ended.tape, 100.f) << "both strips on their lines";
        EXPECT_EQ(ended.result, "Win");
    } else {
        EXPECT_LT(ended.rate, 25.f);
        EXPECT_EQ(ended.result, "Fail");
    }
    // The income logged is the finish step's share of the level's earning
    // (the logged rate is rounded, so one coin either way).
    EXPECT_NEAR(ended.income, ended.rate / 100.f * Level1Layout::kEarning, 1.f) << ended.line;

    // The loop heard the end: the publisher has the start and the result,
    // the coins are committed and a win moves the level number on.
    const std::vector<std::string> expected = {"Setup", "MissionStarted", play.careful ? "MissionComplete" : "MissionFailed"};
    EXPECT_EQ(AnalyticsOps(r["analytics"]), expected) << r["analytics"].dump();
    const nlohmann::json& prefs = r["prefs"];
    EXPECT_EQ(prefs.value("Coin-DF", -1), ended.income) << prefs.dump();
    EXPECT_EQ(prefs.value("CollectedCoin-DF", -1), 0) << "nothing left pending";
    EXPECT_EQ(prefs.value("LevelNo-DF", 0), play.careful ? 1 : 0);
    EXPECT_EQ(prefs.contains("LevelTutorial"), play.careful) << "the first-level tutorial ends only with a win";
    for (const auto& entry : r["log"]) EXPECT_NE(entry.value("level", ""), "error") << entry.value("text", "");
    for (const auto& entry : r["log"]) EXPECT_NE(entry.value("level", ""), "warning") << entry.value("text", "");
}

// A play timed in seconds, as a person plays, gives the same game at any
// frame rate: a finger's movement moves the tools equally far at 30 or 240
// frames a second, so the strips come out as long and the wall as painted.
TEST(Level1TimedPlay, EndsTheSameAtEveryFrameRate) {
    struct Outcome { int fps; LevelEnded ended; std::vector<float> strips; };
    std::vector<Outcome> outcomes;
    for (int fps : {60, 30, 120, 240}) {
        SCOPED_TRACE(testing::Message() << fps << " fps");
        TempDir dir;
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

INSTANTIATE_TEST_SUITE_P(Plays, Level1ScriptRecording, testing::ValuesIn(kPlays),
                         [](const auto& info) { return std::string(info.param.careful ? "Careful" : "Careless"); });
INSTANTIATE_TEST_SUITE_P(Plays, Level1Scripts, testing::ValuesIn(kPlays),
                         [](const auto& info) { return std::string(info.param.careful ? "Careful" : "Careless"); });
