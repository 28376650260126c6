#include "headless_host.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "input_script.h"
#include "temporary_folder.h"
#include "run_recorder.h"
#include "screenshot_taker.h"
#include "sound_player.h"
#include "script_player.h"
#include "start_scene.h"
#include "game/autoplay/game_autoplay.h"
#include "game/levels/autoplay_bot.h"
#include "game/levels/level_baker.h"
#include "game/levels/level_builder.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/data_folder.h"

namespace {

// Frames a run without a script takes when --frames does not say.
constexpr int kDefaultFrames = 600;

std::string SceneName(Engine& engine) {
    Scene* s = engine.scenes().activeScene();
    return s ? s->name() : std::string();
}

// Counts of each name, in the order first seen: "Selection x3, MediumImpact x12".
std::string Tally(const nlohmann::json& names) {
    std::vector<std::pair<std::string, int>> counts;
    for (const auto& n : names) {
        const std::string name = n.is_string() ? n.get<std::string>() : n.dump();
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == name; });
        if (it == counts.end()) counts.emplace_back(name, 1);
        else ++it->second;
    }
    std::string text;
    for (const auto& [name, count] : counts)
        text += (text.empty() ? "" : ", ") + name + (count > 1 ? " x" + std::to_string(count) : "");
    return text.empty() ? "none" : text;
}

// A stored value as a person reads it; long texts (the inventory's JSON) by their size.
std::string Readable(const nlohmann::json& value) {
    if (!value.is_string()) return value.dump();
    const std::string text = value.get<std::string>();
    if (text.size() <= 40) return "\"" + text + "\"";
    return "(" + std::to_string(text.size()) + " characters of saved data)";
}

// What a run did, for the person who started it; --report has the whole record.
void PrintWhatHappened(const RunRecorder& recorder, const nlohmann::json& report) {
    std::printf("\nWhat happened:\n");
    std::printf("  Scene at the end: %s\n", report["scene"].get<std::string>().c_str());
    for (const auto& line : report["log"]) {
        const std::string text = line.value("text", "");
        if (text.rfind("Level ended: ", 0) == 0 || text.rfind("Tape laid: ", 0) == 0)
            std::printf("  %s\n", text.c_str());
    }
    std::printf("  Publisher calls:\n");
    if (report["analytics"].empty()) std::printf("    none\n");
    for (const auto& call : report["analytics"]) {
        std::string args;
        for (const auto& a : call["args"]) args += (args.empty() ? "" : ", ") + a.dump();
        std::printf("    %s(%s)\n", call["op"].get<std::string>().c_str(), args.c_str());
    }
    std::printf("  Saved for the next run:\n");
    if (report["prefs"].empty()) std::printf("    nothing\n");
    // One column for the values, as wide as the longest key needs.
    int width = 0;
    for (const auto& [key, value] : report["prefs"].items()) width = std::max(width, static_cast<int>(key.size()));
    for (const auto& [key, value] : report["prefs"].items())
        std::printf("    %-*s %s\n", width, key.c_str(), Readable(value).c_str());
    std::printf("  Haptics: %s\n", Tally(report["haptics"]).c_str());
    std::printf("  Log: %d error(s), %d warning(s), %zu line(s)\n", recorder.log().Count(LogLevel::Error),
                recorder.log().Count(LogLevel::Warning), recorder.log().lines().size());
}


// The demo: the bot waits for the first house's level, which a fresh start
// plays by itself on the map, plays it carefully and stays until the
// player is back on the map.
void PlayDemo(ScriptedInputSource& input, const std::function<bool()>& runFrame, float dt) {
    AutoplayBot bot({[&input](const InputEvent& e) { input.Queue(e); }, runFrame}, dt);
    const std::optional<LevelFile::Level> level = LevelFile::Load(LevelFileOf(kLevel1SceneName));
    const bool played = level && bot.WaitForStartButton(30.f) && bot.PlayCarefully(*level);
    if (played) bot.Wait(2.5f);
    else Log::Error("Demo: the level did not answer the bot in time (frame " + std::to_string(bot.frames()) + ").");
}

// The whole game played by the autoplay, each thing it does printed as it
// happens, then the figures of the run: levels, purchases, and how much
// faster than real time the game went.
// With --screenshot, each thing done is shot too: autoplay_01.png, ...
bool PlayAutoplay(ScriptedInputSource& input, const std::function<bool()>& runFrame, float dt,
                  std::optional<int> levels, Engine& engine, ScreenshotTaker* shots) {
    AutoplayBot bot({[&input](const InputEvent& e) { input.Queue(e); }, runFrame}, dt);
    GameAutoplay autoplay(bot);
    int shot = 0;
    autoplay.onStep = [&](const std::string& line) {
        std::printf("  %s\n", line.c_str());
        char name[32];
        std::snprintf(name, sizeof name, "autoplay_%02d", ++shot);
        if (shots) shots->Take(name);
    };
    const auto started = std::chrono::steady_clock::now();
    const bool played = autoplay.PlayAll(levels);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const GameAutoplay::Summary& s = autoplay.summary();
    const double game = engine.clock().time;
    std::printf("Autoplay: %d of %d levels won on %d maps; %d store items bought, %d shop upgrades; "
                "%d coins earned, %d spent; %.1f s walked\n",
                s.levelsWon, s.levelsPlayed, s.mapsDone, s.purchases, s.upgrades, s.coinsEarned, s.coinsSpent,
                s.walkedSeconds);
    std::printf("Autoplay: %.1f s of game time in %.2f s of wall time, %.0fx real time%s\n", game, wall,
                wall > 0 ? game / wall : 0.0, played ? "" : "; it stopped early");
    return played;
}

}  // namespace

int RunHeadless(const HostOptions& o) {
    if (!o.bake.empty()) return RunBake(o);
    // The whole script is read before anything runs: a bad line costs no frame.
    std::optional<InputScript> script;
    std::string error;
    if (!o.script.empty()) script = InputScript::Load(o.script, error);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    // Checked before the run, so a long play is not lost to a bad path at its end.
    if (!o.report.empty()) {
        const bool ownSaves = !(o.demo && o.dataDir.empty());  // a demo's saves are a temporary folder's
        const std::string why =
            RunRecorder::CheckReportPath(o.report, ownSaves ? (o.dataDir.empty() ? DefaultDataFolder() : o.dataDir)
                                                            : std::filesystem::path());
        if (!why.empty()) {
            std::fprintf(stderr, "tapepaint: --report cannot be written: %s.\n", why.c_str());
            return 2;
        }
    }
    std::unique_ptr<ScreenshotTaker> shots;
    if (!o.screenshotDir.empty()) {
        // Shots are drawn by the window backend's renderer, which needs a display.
        shots = ScreenshotTaker::Open(o.screenshotDir, error);
        if (!shots) {
            std::fprintf(stderr, "tapepaint: --screenshot needs the window backend and a display: %s.\n", error.c_str());
            return 1;
        }
    }

    std::unique_ptr<SoundPlayer> sound;
    if (o.sound) {
        sound = SoundPlayer::Open(error);
        if (!sound) {
            std::fprintf(stderr, "tapepaint: --sound: %s.\n", error.c_str());
            return 1;
        }
    }

    std::optional<TemporaryFolder> demoSaves;
    HostOptions options = o;
    if ((o.demo || o.autoplay) && o.dataDir.empty()) {
        demoSaves.emplace();
        if (demoSaves->path().empty()) {
            std::fprintf(stderr, "tapepaint: the run needs a temporary folder for its saves and none could be made "
                                 "(give one with --data-dir).\n");
            return 1;
        }
        options.dataDir = demoSaves->path();
    }

    RunRecorder recorder;  // made first, so it records the save folder's warning too
    HostStart start(options);

    int exitCode = 0;
    std::string sceneName;
    int framesDone = 0;
    double gameTime = 0;
    nlohmann::json haptics;
    {
        Engine engine;
        ScriptedInputSource& input = engine.Module<InputSystem>().Scripted();

        if (!StartScene(engine, o.scene)) return 2;
        Log::Info("Headless run: scene '" + SceneName(engine) + "', " + std::to_string(o.fps) + " fps, seed " +
                  std::to_string(o.seed) + ".");

        const float dt = 1.f / static_cast<float>(o.fps);
        int framesRun = 0;
        const int limit = o.frames ? *o.frames : (script || o.demo || o.autoplay ? -1 : kDefaultFrames);
        auto runFrame = [&] {
            if (limit >= 0 && framesRun >= limit) return false;
            engine.Step(dt);
            if (sound) sound->AfterFrame(engine, dt);
            ++framesRun;
            return true;
        };

        if (script) {
            ScriptPlayer::Hooks hooks;
            hooks.send = [&input](const InputEvent& e) { input.Queue(e); };
            hooks.runFrame = runFrame;
            hooks.toPixels = [](Vec2 canvas) { return ScriptedInputSource::ReferenceToPixels(canvas); };
            hooks.shot = [&shots](const std::string& name) {
                if (shots) shots->Take(name);
                else Log::Warning("shot '" + name + "' skipped: no --screenshot folder.");
            };
            ScriptPlayer player(hooks, o.fps);
            if (!player.Play(*script)) Log::Info("The run reached its frame limit before the script ended.");
        } else if (o.autoplay) {
            std::printf("Autoplay: the bot plays the game through the screen%s.\n",
                        demoSaves ? ", on a temporary data folder (your saves are not touched)" : "");
            if (!PlayAutoplay(input, runFrame, dt, o.levels, engine, shots.get())) exitCode = 1;
            if (shots) shots->Take("autoplay_end");
        } else if (o.demo) {
            std::printf("Demo: the autoplay bot plays the first level, which starts by itself on the map%s.\n",
                        demoSaves ? ", on a temporary data folder (your saves are not touched)" : "");
            PlayDemo(input, runFrame, dt);
            if (shots) shots->Take("demo_end");
        } else {
            while (runFrame()) {
            }
            // Without a script to say when, the last frame is the one shown.
            if (shots) shots->Take("frame_" + std::to_string(framesRun));
        }

        sceneName = SceneName(engine);
        framesDone = framesRun;
        gameTime = engine.clock().time;
        haptics = RunRecorder::haptics();
    }
    // The engine is gone: whatever its objects stored on the way out is in the store now.
    nlohmann::json report = recorder.Report(sceneName, static_cast<std::uint64_t>(framesDone), gameTime, haptics);
    if (!o.report.empty() && !RunRecorder::Write(report, o.report)) exitCode = 1;
    // A played script ends with what it did: SDK calls, stored keys, haptics.
    if (o.demo || o.autoplay || !o.script.empty()) PrintWhatHappened(recorder, report);
    std::printf("tapepaint: scene '%s', %d frames, %.2f s game time, %d log errors\n", sceneName.c_str(), framesDone,
                gameTime, recorder.log().Count(LogLevel::Error));
    return exitCode;
}

int RunBake(const HostOptions& options) {
    // Each play wipes its store: it gets a folder of its own, never the player's.
    TemporaryFolder saves;
    if (saves.path().empty()) {
        std::fprintf(stderr, "tapepaint: --bake needs a temporary folder for its saves.\n");
        return 1;
    }
    HostOptions o = options;
    o.dataDir = saves.path();
    HostStart start(o);
    std::vector<std::filesystem::path> files;
    // A level maker's folder is baked into; "all" there means the levels it holds.
    const std::filesystem::path into = o.contentDir;
    if (o.bake == "all" && !into.empty()) {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(into / "levels", ignored))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
    } else if (o.bake == "all") {
        files = LevelFile::ShippedLevels();
    } else {
        std::filesystem::path file = LevelFileOf(o.bake);
        if (file.empty()) file = LevelFile::FindLevel(o.bake);
        if (!file.empty()) files.push_back(file);
    }
    if (files.empty()) {
        std::fprintf(stderr, "tapepaint: no level '%s' under %s/levels/\n", o.bake.c_str(),
                     into.empty() ? "content" : into.string().c_str());
        return 2;
    }
    int exitCode = 0;
    for (const auto& file : files)
        if (!LevelBaker::Bake(file, into)) exitCode = 1;
    return exitCode;
}
