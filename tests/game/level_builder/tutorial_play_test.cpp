#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/level_builder/level_baker.h"
#include "game/level_builder/level_builder.h"
#include "game/level_builder/level_file.h"
#include "game/ui/hand_controller.h"
#include "support/binary_run.h"
#include "support/temp_folder.h"

// A new player's first level, played by following the tutorial hand: the
// committed play is what the bot does when it follows the hand, and through
// the binary on a fresh data folder the hand says its seven lines in order
// and the level is won; played again on the same folder, the walk-through
// is not shown again.

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

struct PlayRun {
    std::vector<std::string> said;  // what the hand said, in order
    std::string ended;              // the level's outcome line
    nlohmann::json prefs;
};

PlayRun Play(const std::filesystem::path& script, const std::filesystem::path& saves, const std::filesystem::path& report,
             int fps = 60, const std::string& scene = "") {
    const BinaryRun played = RunTapepaint("--headless --fps " + std::to_string(fps) + " --script " + Quote(script) +
                                          " --report " + Quote(report) + " --data-dir " + Quote(saves) +
                                          (scene.empty() ? "" : " --scene " + scene));
    const std::string& output = played.output;
    EXPECT_EQ(played.exitCode, 0) << output;
    const nlohmann::json r = nlohmann::json::parse(ReadFile(report), nullptr, false);
    PlayRun run;
    if (!r.is_object()) {
        ADD_FAILURE() << "no report: " << output;
        return run;
    }
    const std::string prefix = HandController::kLogPrefix;
    for (const auto& entry : r["log"]) {
        const std::string text = entry.value("text", "");
        if (text.rfind(prefix, 0) == 0) run.said.push_back(text.substr(prefix.size()));
        if (text.rfind("Level ended: ", 0) == 0) run.ended = text;
        EXPECT_NE(entry.value("level", ""), "error") << text;
    }
    run.prefs = r["prefs"];
    return run;
}

const std::vector<std::string> kWalkThrough = {"Tap and Drag To Taping", "Select Paint",         "Select Size Tab",
                                               "Select Brush Size",      "Drag to Paint",        "Tap and Hold to FILL",
                                               "Slide To Rip Tape"};

std::filesystem::path FirstLevel() { return LevelFileOf(kLevel1SceneName); }

}  // namespace

TEST(TutorialPlay, TheCommittedPlayIsWhatTheBotDoesByTheHand) {
    const std::optional<LevelFile::Level> level = LevelFile::Load(FirstLevel());
    ASSERT_TRUE(level);
    const LevelBaker::Recording recording = LevelBaker::RecordByTheHand(*level);
    ASSERT_TRUE(recording.ok) << recording.error;
    EXPECT_GE(recording.successRate, 95.f);
    const auto script = LevelBaker::TutorialScriptPath(FirstLevel());
    ASSERT_TRUE(std::filesystem::exists(script)) << "write it with tapepaint --bake " << level->name;
    EXPECT_EQ(ReadFile(script), recording.script) << script << " is stale: tapepaint --bake " << level->name;
}

TEST(TutorialPlay, AFreshPlayerIsWalkedThroughTheFirstLevelOnce) {
    TempFolder dir;
    ASSERT_FALSE(dir.path().empty());
    const auto script = LevelBaker::TutorialScriptPath(FirstLevel());
    const auto saves = dir.path() / "saves";

    const PlayRun first = Play(script, saves, dir.path() / "first.json");
    EXPECT_EQ(first.said, kWalkThrough);
    EXPECT_NE(first.ended.find(", Win"), std::string::npos) << first.ended;
    EXPECT_EQ(first.prefs.value("LevelTutorial", -1), 0) << "the win ends the walk-through";
    EXPECT_EQ(first.prefs.value("StencilTutorial", 0), 0) << "the stencil hint waits for a level of its own";

    // The same folder again, in the first level (a won player starts on the
    // map): no walk-through, and no stencil hint, which waits for a level
    // that hands out a stencil; the rip hint shows that the hand is there.
    const PlayRun second = Play(script, saves, dir.path() / "second.json", 60, kLevel1SceneName);
    for (size_t i = 0; i + 1 < kWalkThrough.size(); ++i)
        for (const std::string& said : second.said) EXPECT_NE(said, kWalkThrough[i]);
    EXPECT_EQ(second.said, (std::vector<std::string>{"Slide To Rip Tape"}));
    EXPECT_EQ(second.prefs.value("LevelTutorial", -1), 0);
    EXPECT_EQ(second.prefs.value("StencilTutorial", 0), 0) << "the first level hands out no stencil";
}

// The same walk-through timed in seconds, as a person plays it: the hand
// says the same lines and the level is won at any frame rate.
TEST(TutorialPlay, TheWalkThroughIsTheSameAtAnyFrameRate) {
    const auto script = std::filesystem::path(TP_SOURCE_DIR) / "tests" / "game" / "level_builder" / "tutorial_play_timed.script";
    for (int fps : {30, 240}) {
        SCOPED_TRACE(testing::Message() << fps << " fps");
        TempFolder dir;
        const PlayRun run = Play(script, dir.path() / "saves", dir.path() / "report.json", fps);
        EXPECT_EQ(run.said, kWalkThrough);
        EXPECT_NE(run.ended.find(", Win"), std::string::npos) << run.ended;
    }
}
