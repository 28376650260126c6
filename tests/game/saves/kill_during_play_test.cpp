#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/autoplay/game_autoplay.h"
#include "game/level_builder/autoplay_bot.h"
#include "game/level_builder/level_builder.h"
#include "game/level_builder/level_file.h"
#include "game/map/map_file.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/render/screen.h"
#include "platform/scene/game_scenes.h"
#include "platform/scene/find.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/store/settings_store.h"
#include "platform/util/random.h"
#include "support/temp_folder.h"

// A player's game is killed at any moment (the phone runs out of memory, the
// player swipes it away). Each restart must find the store clean, with every
// key as the game had it at the end of some frame: never half of one game
// action, such as coins committed to the total but still pending as well.

namespace {

constexpr float kDt = 1.f / 60.f;

// The game started as a player starts it, from the first scene on a fixed
// step with the bot's finger on the screen; `play` gets the bot once the
// first scene is loaded (false when it does not load), and afterFrame runs
// after every frame.
template <class Play>
auto WithTheGame(const std::function<void()>& afterFrame, Play play) -> decltype(play(std::declval<AutoplayBot&>())) {
    Screen::ResetSize();
    Random::Seed(0);
    PublisherSdk::Instance().Reset();
    Engine engine;
    ScriptedInputSource& input = InputSystem::Current().Scripted();
    AutoplayBot bot(AutoplayBot::Hooks{[&input](const InputEvent& e) { input.Queue(e); },
                                       [&] {
                                           engine.Step(kDt);
                                           afterFrame();
                                           return true;
                                       }},
                    kDt);
    RegisterGameScenes(engine.scenes());
    if (!engine.scenes().LoadScene(0)) return {};
    afterFrame();
    return play(bot);
}

// The first level from the first scene: won, then back on the map, where
// the zone is blocked and its level is stored as played.
bool PlayTheLevel(const std::function<void()>& afterFrame) {
    const std::optional<LevelFile::Level> level = LevelFile::Load(LevelFileOf(kLevel1SceneName));
    if (!level) return false;
    return WithTheGame(afterFrame, [&](AutoplayBot& bot) {
        if (!bot.WaitForStartButton(30.f) || !bot.PlayCarefully(*level)) return false;
        if (!bot.WaitUntil([] { return FindWithTag("Player") != nullptr; }, 5.f)) return false;
        bot.Wait(1.f);  // the cover opens on the map
        return true;
    });
}

// The whole game from a fresh start (or from the saves the store holds), as
// the autoplay plays it: every map's levels won on foot, store items bought
// and shop stuffs upgraded on the way.
GameAutoplay::Summary AutoplayTheGame(const std::function<void()>& afterFrame) {
    return WithTheGame(afterFrame, [](AutoplayBot& bot) {
        GameAutoplay autoplay(bot);
        autoplay.PlayAll();
        return autoplay.summary();
    });
}

bool PlayTheGame(const std::function<void()>& afterFrame) {
    const GameAutoplay::Summary played = AutoplayTheGame(afterFrame);
    return played.finished && played.purchases > 0 && played.upgrades > 0;
}

std::string Snapshot(const SettingsStore& store) { return store.ToJson().dump(); }

int TrialsFromEnvironment(int fallback) {
    const char* text = std::getenv("TAPEPAINT_KILL_TRIALS");
    return text && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

// Kills a play (the play function the test is made with) in children and
// restarts each on its file.
class KillTrials : public testing::Test {
protected:
    using Play = bool (*)(const std::function<void()>&);
    explicit KillTrials(Play play) : play(play) {}

    void SetUp() override {
        // The game as one uninterrupted run: every state it commits, in order
        // (a frame that wrote nothing commits the state it found).
        auto& store = SettingsStore::Instance();
        store.DeleteAll();
        int writes = 0;
        bool wrote = false;
        store.onWrite = [&](std::string_view) {
            ++writes;
            wrote = true;
        };
        auto started = std::chrono::steady_clock::now();
        states.insert(Snapshot(store));
        ASSERT_TRUE(play([&] {
            if (wrote) states.insert(Snapshot(store));
            wrote = false;
        }));
        playTime = std::chrono::steady_clock::now() - started;
        store.onWrite = nullptr;
        totalWrites = writes;
        finalState = Snapshot(store);
        // What the game stores as it closes (outside any frame) is committed too.
        states.insert(finalState);
        store.DeleteAll();
        ASSERT_GT(totalWrites, 5);
        ASSERT_NE(finalState.find("\"Coin-DF\":"), std::string::npos) << finalState;
    }

    enum class Kill { AtWrite, AtTime, Never };

    struct Child {
        pid_t pid = -1;
        Kill how = Kill::Never;
        long at = 0;
        std::filesystem::path folder;
        std::chrono::steady_clock::time_point killAt;
        std::string failure;
    };

    // Starts the play in a child on a fresh file, to be killed as asked.
    Child Start(Kill how, long at, const std::filesystem::path& trialFolder) {
        Child c{-1, how, at, trialFolder, {}, {}};
        std::filesystem::remove_all(trialFolder);
        std::filesystem::create_directories(trialFolder);
        int ready[2];
        if (pipe(ready) != 0) return c.failure = "!no pipe", c;
        c.pid = fork();
        if (c.pid < 0) return c.failure = "!no fork", c;
        if (c.pid == 0) {
            close(ready[0]);
            auto& store = SettingsStore::Instance();
            if (!store.Open(trialFolder / "settings.db")) _exit(3);
            long writes = 0;
            if (how == Kill::AtWrite)
                store.onWrite = [&](std::string_view) {
                    if (++writes == at) raise(SIGKILL);
                };
            char byte = 'r';
            if (write(ready[1], &byte, 1) != 1) _exit(4);
            _exit(play([] {}) ? 0 : 5);
        }
        close(ready[1]);
        char byte = 0;
        if (read(ready[0], &byte, 1) != 1) c.failure = "!the child did not start";
        close(ready[0]);
        c.killAt = std::chrono::steady_clock::now() + std::chrono::microseconds(at);
        return c;
    }

    // What the next start finds after the child ended, or a failure message
    // starting with "!".
    std::string Restart(const Child& c, int status) {
        if (!c.failure.empty()) return c.failure;
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            return "!the child failed with " + std::to_string(WEXITSTATUS(status));
        if (c.how == Kill::Never && !WIFEXITED(status)) return "!the child did not finish";

        LogCapture log;
        SettingsStore store;
        if (!store.Open(c.folder / "settings.db")) return "!the store did not open";
        std::string found = Snapshot(store);
        store.Close();
        if (log.Count(LogLevel::Error) + log.Count(LogLevel::Warning) > 0)
            return "!the restart logged: " + log.lines().front().text;
        for (const auto& entry : std::filesystem::directory_iterator(c.folder))
            if (entry.path().filename().string().find(".broken") != std::string::npos)
                return "!a file was set aside: " + entry.path().string();
        return found;
    }

    std::string Trial(Kill how, long at) {
        Child c = Start(how, at, folder.path() / "single");
        int status = 0;
        if (c.pid > 0) waitpid(c.pid, &status, 0);
        return Restart(c, status);
    }

    // Half the kills land inside a store write, the moment a torn action would
    // be made (the coin commit's second key); half at a random moment of the
    // play. Seeded, so a failure repeats.
    void KillAndRestart(int trials) {
        ASSERT_EQ(Trial(Kill::Never, 0), finalState) << "an uninterrupted run on a file ends as the reference did";
        std::mt19937 random(20261224);
        // The child plays on a file, a little slower than the reference in memory.
        const long playMicros =
            std::chrono::duration_cast<std::chrono::microseconds>(playTime).count() * 3 / 2 + 1000;
        std::uniform_int_distribution<long> atWrite(1, totalWrites), atTime(0, playMicros);
        // A few children at a time keep the test short; each has its own file.
        constexpr int kAtOnce = 4;
        std::vector<std::pair<int, Child>> running;
        int next = 0;
        while (next < trials || !running.empty()) {
            while (next < trials && static_cast<int>(running.size()) < kAtOnce) {
                Kill how = next % 2 == 0 ? Kill::AtWrite : Kill::AtTime;
                long at = how == Kill::AtWrite ? atWrite(random) : atTime(random);
                running.emplace_back(next, Start(how, at, folder.path() / ("slot" + std::to_string(running.size()))));
                ++next;
            }
            for (size_t r = 0; r < running.size();) {
                auto& [trial, c] = running[r];
                if (c.pid > 0 && c.how == Kill::AtTime && std::chrono::steady_clock::now() >= c.killAt)
                    kill(c.pid, SIGKILL);
                int status = 0;
                if (c.pid > 0 && waitpid(c.pid, &status, WNOHANG) == 0) {
                    ++r;
                    continue;
                }
                std::string found = Restart(c, status);
                SCOPED_TRACE(testing::Message() << "trial " << trial
                                                << (c.how == Kill::AtWrite ? ", killed at write " : ", killed at us ")
                                                << c.at);
                ASSERT_FALSE(found.starts_with("!")) << found;
                ASSERT_TRUE(states.count(found)) << "a state the game never committed: " << found;
                // The freed slot's folder is reused by the next child.
                std::filesystem::path freed = c.folder;
                running.erase(running.begin() + r);
                if (next < trials) {
                    Kill how = next % 2 == 0 ? Kill::AtWrite : Kill::AtTime;
                    long at = how == Kill::AtWrite ? atWrite(random) : atTime(random);
                    running.emplace_back(next, Start(how, at, freed));
                    ++next;
                }
            }
            usleep(100);
        }
        std::printf("%d kills during a play of %d store writes (%ld us, %zu committed states): every restart clean "
                    "and whole\n",
                    trials, totalWrites, playMicros, states.size());
    }

    Play play;
    TempFolder folder;
    std::filesystem::path file = folder.path() / "settings.db";
    std::set<std::string> states;
    std::string finalState;
    int totalWrites = 0;
    std::chrono::steady_clock::duration playTime{};
};

class KillDuringPlay : public KillTrials {
protected:
    KillDuringPlay() : KillTrials(&PlayTheLevel) {}
};

class KillDuringAutoplay : public KillTrials {
protected:
    KillDuringAutoplay() : KillTrials(&PlayTheGame) {}
};

// The first level, killed over and over; TAPEPAINT_KILL_TRIALS runs more.
TEST_F(KillDuringPlay, EveryRestartFindsAStateTheGameCommitted) { KillAndRestart(TrialsFromEnvironment(200)); }

// The whole game by the autoplay, with its purchases and upgrades, killed at
// random writes and moments: never half a purchase, never a coin paid twice.
// A few kills keep the suite short; scripts/kill_soak.sh autoplay runs 200 or more.
TEST_F(KillDuringAutoplay, EveryRestartFindsAStateTheGameCommitted) {
    KillAndRestart(TrialsFromEnvironment(12));
}

// Killed early, midway and late, the game started again on its file plays
// on from where it was to the end of the last map: every zone of every map
// stored as won, nothing logged as wrong.
TEST_F(KillDuringAutoplay, ARestartedGamePlaysOnToTheEnd) {
    std::vector<MapFile> maps;
    for (const std::string& name : MapFileReader::ShippedMaps())
        if (auto map = MapFileReader::Load(name)) maps.push_back(*map);
    ASSERT_GE(maps.size(), 2u) << "the shipped maps, whose zones the resumed game must win";
    for (const int quarter : {1, 2, 3}) {
        const long at = totalWrites * quarter / 4;
        SCOPED_TRACE(testing::Message() << "killed at write " << at << " of " << totalWrites);
        Child c = Start(Kill::AtWrite, at, folder.path() / ("resume" + std::to_string(quarter)));
        int status = 0;
        if (c.pid > 0) waitpid(c.pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child was not killed";
        auto& store = SettingsStore::Instance();
        ASSERT_TRUE(store.Open(c.folder / "settings.db"));
        LogCapture log;
        const GameAutoplay::Summary resumed = AutoplayTheGame([] {});
        EXPECT_TRUE(resumed.finished) << resumed.stoppedBecause;
        for (size_t m = 0; m < maps.size(); ++m)
            for (const MapZoneEntry& zone : maps[m].zones)
                EXPECT_EQ(store.GetInt("PlayedLevel_" + std::to_string(m) + "_" + zone.name, 0), 1)
                    << maps[m].name << " " << zone.name;
        EXPECT_EQ(store.GetInt("SavedMap", -1), static_cast<int>(maps.size()) - 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.lines().front().text;
        store.Close();
    }
}

}  // namespace
