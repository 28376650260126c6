#include "headless_host.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <stdlib.h>

#include <filesystem>

#include "input_script.h"
#include "run_recorder.h"
#include "screenshot_taker.h"
#include "script_player.h"
#include "start_scene.h"
#include "game/levels/autoplay_bot.h"
#include "game/levels/level_baker.h"
#include "game/levels/level_builder.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/scene/scene_manager.h"

namespace {

// Frames a run without a script takes when --frames does not say.
constexpr int kDefaultFrames = 600;

std::string SceneName(Engine& engine) {
    Scene* s = engine.scenes().activeScene();
    return s ? s->name() : std::string();
}

void PrintDemo(const RunRecorder& recorder, const nlohmann::json& report) {
    std::printf("\nWhat happened:\n");
    std::printf("  scene      %s\n", report["scene"].get<std::string>().c_str());
    std::printf("  analytics  %zu call(s)\n", report["analytics"].size());
    for (const auto& call : report["analytics"])
        std::printf("             %s %s\n", call["op"].get<std::string>().c_str(), call["args"].dump().c_str());
    std::printf("  prefs      %s\n", report["prefs"].dump().c_str());
    std::printf("  haptics    %s\n", report["haptics"].dump().c_str());
    std::printf("  log        %d error(s), %d warning(s), %zu line(s)\n", recorder.log().Count(LogLevel::Error),
                recorder.log().Count(LogLevel::Warning), recorder.log().lines().size());
}

// The demo: the bot waits for the level-start screen, plays the level
// carefully and stays for the end screen's panel.
void PlayDemo(ScriptedInputSource& input, const std::function<bool()>& runFrame, float dt) {
    AutoplayBot bot({[&input](const InputEvent& e) { input.Queue(e); }, runFrame}, dt);
    const std::optional<LevelFile::Level> level = LevelFile::Load(LevelFileOf(kLevel1SceneName));
    const bool played = level && bot.WaitForStartButton(30.f) && bot.PlayCarefully(*level);
    if (played) bot.Wait(2.5f);
    else Log::Error("Demo: the level did not answer the bot in time (frame " + std::to_string(bot.frames()) + ").");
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
    std::unique_ptr<ScreenshotTaker> shots;
    if (!o.screenshotDir.empty()) {
        // Shots are drawn by the window backend's renderer, which needs a display.
        shots = ScreenshotTaker::Open(o.screenshotDir, error);
        if (!shots) {
            std::fprintf(stderr, "tapepaint: --screenshot needs the window backend and a display: %s.\n", error.c_str());
            return 1;
        }
    }

    RunRecorder recorder;  // made first, so it records the save folder's warning too
    HostStart start(o);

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
        const int limit = o.frames ? *o.frames : (script || o.demo ? -1 : kDefaultFrames);
        auto runFrame = [&] {
            if (limit >= 0 && framesRun >= limit) return false;
            engine.Step(dt);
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
        } else if (o.demo) {
            std::printf("Demo: the autoplay bot plays the first level from its start screen.\n");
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
    if (o.demo || !o.script.empty()) PrintDemo(recorder, report);
    std::printf("tapepaint: scene '%s', %d frames, %.2f s game time, %d log errors\n", sceneName.c_str(), framesDone,
                gameTime, recorder.log().Count(LogLevel::Error));
    return exitCode;
}

int RunBake(const HostOptions& options) {
    // Each play wipes its store: it gets a folder of its own, never the player's.
    HostOptions o = options;
    std::error_code ignored;
    std::string pattern = (std::filesystem::temp_directory_path(ignored) / "tapepaint_bake_XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "tapepaint: --bake needs a temporary folder for its saves.\n");
        return 1;
    }
    o.dataDir = pattern;
    int exitCode = 0;
    {
        HostStart start(o);
        std::vector<std::filesystem::path> files;
        if (o.bake == "all") {
            files = LevelFile::ShippedLevels();
        } else {
            std::filesystem::path file = LevelFileOf(o.bake);
            if (file.empty()) file = LevelFile::FindLevel(o.bake);
            if (!file.empty()) files.push_back(file);
        }
        if (files.empty()) {
            std::fprintf(stderr, "tapepaint: no level '%s' under content/levels/\n", o.bake.c_str());
            exitCode = 2;
        }
        for (const auto& file : files)
            if (!LevelBaker::Bake(file)) exitCode = 1;
    }
    std::filesystem::remove_all(pattern, ignored);
    return exitCode;
}
