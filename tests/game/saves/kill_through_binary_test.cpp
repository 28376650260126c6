#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/level_builder/autoplay_bot.h"
#include "game/level_builder/level_builder.h"
#include "game/level_builder/level_file.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/render/screen.h"
#include "platform/scene/game_scenes.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/store/settings_store.h"
#include "platform/util/random.h"
#include "support/spawned_game.h"
#include "support/temp_folder.h"

// The game as a player runs it, killed (SIGKILL) at a random moment from its
// very first start through the first level's win and the coin bale's flight:
// every restart finds its saves clean and as the game committed them, and
// across the kill the won level counts once and every coin of the reward is
// paid exactly once.

namespace {

namespace fs = std::filesystem;

constexpr float kDt = 1.f / 60.f;

std::string Snapshot(const SettingsStore& store) { return store.ToJson().dump(); }

int TrialsFromEnvironment(int fallback) {
    const char* text = std::getenv("TAPEPAINT_KILL_TRIALS");
    return text && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The demo the binary plays (the bot waits for the first level, which a
// fresh start plays by itself, plays it carefully and stays while the
// coins fly), in this process on a fixed step: every state it commits.
int Coins(const nlohmann::json& prefs) { return prefs.value("Coin-DF", 0) + prefs.value("CollectedCoin-DF", 0); }

// Also how far into the play (a fraction of its frames) the first coin is saved.
std::set<std::string> CommittedStates(std::string& last, double& firstCoinAt) {
    std::set<std::string> states;
    SettingsStore& store = SettingsStore::Instance();
    store.DeleteAll();
    states.insert(Snapshot(store));
    Screen::ResetSize();
    Random::Seed(0);
    PublisherSdk::Instance().Reset();
    int frames = 0, firstCoinFrame = -1;
    {
        Engine engine;
        ScriptedInputSource& input = InputSystem::Current().Scripted();
        AutoplayBot bot(AutoplayBot::Hooks{[&input](const InputEvent& e) { input.Queue(e); },
                                           [&] {
                                               engine.Step(kDt);
                                               ++frames;
                                               const std::string now = Snapshot(store);
                                               if (firstCoinFrame < 0 && Coins(nlohmann::json::parse(now)) > 0)
                                                   firstCoinFrame = frames;
                                               states.insert(now);
                                               return true;
                                           }},
                        kDt);
        const std::optional<LevelFile::Level> level = LevelFile::Load(LevelFileOf(kLevel1SceneName));
        RegisterGameScenes(engine.scenes());
        if (level && engine.scenes().LoadScene(0) && bot.WaitForStartButton(30.f) && bot.PlayCarefully(*level))
            bot.Wait(2.5f);
    }
    states.insert(Snapshot(store));
    last = Snapshot(store);
    firstCoinAt = frames > 0 && firstCoinFrame > 0 ? static_cast<double>(firstCoinFrame) / frames : 0.9;
    store.DeleteAll();
    return states;
}

// The log line of the level's last step: the late kills count from it.
constexpr const char* kLastStep = "Slide To Rip Tape";

long Micros(std::chrono::steady_clock::duration d) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(d).count());
}

struct Trial {
    pid_t pid = -1;
    long killAtMicros = 0;  // after the start, or for a late kill after the last step's hint
    fs::path folder;
    std::chrono::steady_clock::time_point started;
    bool late = false;
    std::optional<std::chrono::steady_clock::time_point> from;
};

class KillThroughBinary : public testing::Test {
protected:
    // What a start after the kill finds, then what the game makes of it.
    void Check(const Trial& t, int status) {
        SCOPED_TRACE(testing::Message() << "killed after " << t.killAtMicros << " us in " << t.folder);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << Read(t.folder / "run.out");
        const fs::path data = t.folder / "data";
        // The file as the kill left it, read the way a start reads it.
        nlohmann::json found = nlohmann::json::object();
        if (fs::exists(data / "settings.db")) {
            LogCapture log;
            SettingsStore store;
            ASSERT_TRUE(store.Open(data / "settings.db"));
            const std::string snapshot = Snapshot(store);
            store.Close();
            ASSERT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0) << log.lines().front().text;
            ASSERT_TRUE(states.count(snapshot)) << "a state the game never committed: " << snapshot;
            found = nlohmann::json::parse(snapshot);
        }
        for (const auto& entry : fs::directory_iterator(data))
            ASSERT_EQ(entry.path().filename().string().find(".broken"), std::string::npos) << entry.path();
        if (found.empty()) ++duringFirstStart;  // killed before the first start saved anything

        // The restarted game, long enough to settle what the killed one owed.
        const pid_t again = SpawnGame({TAPEPAINT_BIN, "--headless", "--frames", "120", "--data-dir", data.string(),
                                   "--report", (t.folder / "restart.json").string()},
                                  t.folder / "restart.out");
        ASSERT_GT(again, 0);
        int restartStatus = 0;
        waitpid(again, &restartStatus, 0);
        ASSERT_TRUE(WIFEXITED(restartStatus) && WEXITSTATUS(restartStatus) == 0) << Read(t.folder / "restart.out");
        const nlohmann::json report = nlohmann::json::parse(Read(t.folder / "restart.json"), nullptr, false);
        ASSERT_TRUE(report.is_object()) << Read(t.folder / "restart.out");
        for (const auto& line : report["log"]) ASSERT_TRUE(line["level"] == "info") << line["text"];
        const nlohmann::json& prefs = report["prefs"];
        // The win is saved once its marks are: with the finish's income, before the level counts.
        const bool won = found.value("LevelNo-DF", 0) == 1 || found.contains("WinToCount");
        if (won) {
            ++wonBeforeKill;
            if (Coins(found) < finalCoins) ++inFlight;
            // Counted once, the zone played, and the whole reward paid once:
            // what the finish pays and every coin of the bale.
            EXPECT_EQ(prefs.value("LevelNo-DF", 0), 1);
            EXPECT_EQ(prefs.value("PlayedLevel_0_Zone1", 0), 1);
            EXPECT_EQ(Coins(prefs), finalCoins) << prefs.dump();
            EXPECT_FALSE(prefs.contains("WinToCount") || prefs.contains("BaleCoinsOwed")) << "all settled";
        } else {
            ++lostBeforeWin;
            // Nothing of the win is kept: no coins, no count; the level is played again.
            EXPECT_EQ(Coins(found), 0) << found.dump();
            EXPECT_EQ(found.value("PlayedLevel_0_Zone1", 0), 0);
            EXPECT_EQ(prefs.value("LevelNo-DF", 0), 0);
        }
    }

    std::set<std::string> states;
    std::string finalState;
    int finalCoins = 0;
    int wonBeforeKill = 0, lostBeforeWin = 0, inFlight = 0, duringFirstStart = 0;
};

TEST_F(KillThroughBinary, EveryRestartIsCleanAndTheWinAndItsCoinsCountOnce) {
    double firstCoinAt = 0.;
    states = CommittedStates(finalState, firstCoinAt);
    const nlohmann::json last = nlohmann::json::parse(finalState);
    ASSERT_EQ(last.value("LevelNo-DF", 0), 1) << finalState;
    finalCoins = Coins(last);
    ASSERT_GT(finalCoins, 0);

    TempFolder root;
    // The uninterrupted game ends as the one played here did. How long it
    // takes, and how long from the hint to rip the tape (the level's last
    // step) to its end, set the kills' range.
    // The shortest of three plays: a kill drawn within it lands before the end
    // of a run however fast the run happens to be on a busy machine.
    long playMicros = std::numeric_limits<long>::max(), tailMicros = std::numeric_limits<long>::max();
    for (int run = 0; run < 3; ++run) {
        Trial whole;
        whole.folder = root.path() / ("whole" + std::to_string(run));
        whole.started = std::chrono::steady_clock::now();
        fs::create_directories(whole.folder / "data");
        whole.pid = SpawnGame({TAPEPAINT_BIN, "--demo", "--data-dir", (whole.folder / "data").string()}, whole.folder / "run.out");
        ASSERT_GT(whole.pid, 0);
        int status = 0;
        std::optional<std::chrono::steady_clock::time_point> hint;
        while (waitpid(whole.pid, &status, WNOHANG) != whole.pid) {
            if (!hint && Read(whole.folder / "run.out").find(kLastStep) != std::string::npos)
                hint = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const auto end = std::chrono::steady_clock::now();
        ASSERT_TRUE(hint) << Read(whole.folder / "run.out");
        playMicros = std::min<long>(playMicros, Micros(end - whole.started));
        tailMicros = std::min<long>(tailMicros, Micros(end - *hint));
        SettingsStore store;
        ASSERT_TRUE(store.Open(whole.folder / "data" / "settings.db"));
        ASSERT_EQ(Snapshot(store), finalState) << Read(whole.folder / "run.out");
    }

#if defined(__SANITIZE_ADDRESS__)
    const int kills = TrialsFromEnvironment(20);  // a sanitized game plays some ten times slower
#else
    const int kills = TrialsFromEnvironment(60);
#endif
    std::mt19937 random(20270105);
    constexpr int kAtOnce = 4;
    int started = 0, killed = 0, ended = 0;
    // A run that ended before its kill was faster than the plays measured
    // (the machine's load comes and goes): its kind's range shrinks, so the
    // next kills of that kind land inside a run again.
    long anyRange = playMicros, lateRange = tailMicros;
    while (killed < kills) {
        ASSERT_LT(started, kills * 3) << "too many runs ended before their kill";
        // A batch side by side; a restart's check waits until the whole batch
        // is done, so no kill is late for it.
        std::vector<Trial> running;
        for (int n = 0; n < kAtOnce && killed + static_cast<int>(running.size()) < kills; ++n, ++started) {
            // Half the kills anywhere from the first start on; half after the
            // hint to rip the tape: the finish's income, the win, the coins' flight.
            const bool late = started % 2 == 1;
            Trial t;
            t.killAtMicros = std::uniform_int_distribution<long>(0, late ? lateRange : anyRange)(random);
            t.folder = root.path() / ("trial" + std::to_string(started));
            t.started = std::chrono::steady_clock::now();
            t.late = late;
            fs::create_directories(t.folder / "data");
            t.pid = SpawnGame({TAPEPAINT_BIN, "--demo", "--data-dir", (t.folder / "data").string()}, t.folder / "run.out");
            ASSERT_GT(t.pid, 0);
            running.push_back(t);
        }
        std::vector<std::pair<Trial, int>> finished;
        while (!running.empty()) {
            for (size_t i = 0; i < running.size();) {
                Trial& t = running[i];
                const auto now = std::chrono::steady_clock::now();
                if (t.late && !t.from && Read(t.folder / "run.out").find(kLastStep) != std::string::npos) t.from = now;
                const std::optional<std::chrono::steady_clock::time_point> from =
                    t.late ? t.from : std::optional(t.started);
                if (from && now - *from >= std::chrono::microseconds(t.killAtMicros)) kill(t.pid, SIGKILL);
                int childStatus = 0;
                if (waitpid(t.pid, &childStatus, WNOHANG) != t.pid) {
                    ++i;
                    continue;
                }
                finished.emplace_back(t, childStatus);
                running.erase(running.begin() + static_cast<long>(i));
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        for (const auto& [t, childStatus] : finished) {
            Check(t, childStatus);
            if (HasFatalFailure()) return;
            if (WIFSIGNALED(childStatus)) ++killed;
            else {
                ++ended;
                long& range = t.late ? lateRange : anyRange;
                range = std::max<long>(range * 3 / 4, 1000);
            }
            fs::remove_all(t.folder);
        }
    }
    std::printf("%d kills of a %ld us play from a fresh start through the first level's win and coin flight "
                "(%d more runs ended before their kill). Of all %d restarts: %d found the win saved (%d with "
                "coins of the bale still owed), %d found it not yet saved (%d of them nothing saved yet: killed during "
                "the first start); every one clean\n",
                killed, playMicros, ended, killed + ended, wonBeforeKill, inFlight, lostBeforeWin, duringFirstStart);
}

}  // namespace
