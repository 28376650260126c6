/*
 * Runs the game in a desktop window, or prints why it cannot and returns a nonzero code. The data
 * folder is settled first, then HostStart, the engine and the scene are set up, and
 * DesktopApp::Run takes over with the saved window placement and an optional autoplay driver. The
 * placement is written back only after a run that returned 0. Code 1 stands for no display, no
 * temporary folder or no window backend, and 2 for a scene that did not start; otherwise the code
 * is Run's own.
 */
#include "window_host.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <optional>
#include <string>

#ifdef TP_HAVE_BACKEND
#include "backend/desktop_app.h"
#include "backend/window_placement.h"
#include "game/autoplay/game_autoplay.h"
#include "game/levels/autoplay_bot.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "game/util/development_keys.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/store/data_folder.h"
#include "start_scene.h"
#include "temporary_folder.h"
#endif

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as unset. Only the environment is looked at; no
    // connection is tried.
    return (x && *x) || (wayland && *wayland);
}

int RunWindowHost(const HostOptions& o) {
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "tapepaint: no display (DISPLAY and WAYLAND_DISPLAY are unset), so no window can open.\n"
                     "Run it without a window: tapepaint --headless [--script FILE] (or --headless --demo).\n");
        return 1;
    }
#ifdef TP_HAVE_BACKEND
    // The autoplay plays a fresh game, never on the player's own progress.
    std::optional<TemporaryFolder> autoplaySaves;
    // A copy, since `o` is const and the autoplay may need another data folder. The folder's
    // holder is declared before `start` and `engine`, so it is destroyed after both.
    HostOptions options = o;
    // A data folder given by the caller is kept, for the autoplay too.
    if (o.autoplay && o.dataDir.empty()) {
        autoplaySaves.emplace();
        options.dataDir = autoplaySaves->path();
        if (options.dataDir.empty()) {
            std::fprintf(stderr, "tapepaint: the autoplay needs a temporary folder for its saves (give one with --data-dir).\n");
            return 1;
        }
    }
    HostStart start(options);
    // A player's window run has no cheats: the development keys need --dev.
    DevelopmentKeys::live = o.dev;
    Engine engine;
    if (!StartScene(engine, o.scene)) return 2;
    // Uses the adjusted options, so an autoplay on a temporary folder reads and writes its window
    // placement there as well.
    const std::filesystem::path folder = options.dataDir.empty() ? DefaultDataFolder() : options.dataDir;
    const std::filesystem::path placementFile = folder / WindowPlacement::kFileName;
    std::string error;
    std::optional<WindowPlacement> placement = WindowPlacement::Load(placementFile, error);
    if (!error.empty()) Log::Warning("The window opens at its default place: " + error);
    // The same string goes to Run and into the failure message at the end; a leftover placement
    // error could be printed there as the reason.
    error.clear();
    // With --autoplay the bot plays in the window at the screen's pace, then
    // leaves the game to the player.
    DesktopApp::Driver driver;
    if (o.autoplay) {
        // The captured references stay valid because `engine` and `o` outlive the Run call. The
        // bot gets two hooks, one that queues its pointer events as scripted input and one that is
        // the `frame` callback handed in, and it counts 1/60 s a frame.
        driver.play = [&engine, &o](const std::function<bool()>& frame) {
            ScriptedInputSource& input = engine.Module<InputSystem>().Scripted();
            AutoplayBot bot({[&input](const InputEvent& e) { input.Queue(e); }, frame}, 1.f / 60.f);
            GameAutoplay autoplay(bot);
            autoplay.onStep = [](const std::string& line) { std::printf("  %s\n", line.c_str()); };
            autoplay.PlayAll(o.levels);
        };
    }
    const int exitCode = DesktopApp::Run(engine, error, placement, o.stats, driver);
    std::string saveError;
    // The order of the tests matters: the folder is created only after a clean exit with a
    // placement to keep, and Save runs only once the folder is there. A failed save is a warning
    // and leaves the exit code at 0.
    if (exitCode == 0 && placement && EnsureDataFolder(folder) && !placement->Save(placementFile, saveError))
        Log::Warning("The window's place is not kept for the next run: " + saveError);
    if (exitCode != 0)
        std::fprintf(stderr,
                     "tapepaint: %s.\nRun it without a window: tapepaint --headless [--script FILE] "
                     "(or --headless --demo).\n",
                     error.c_str());
    return exitCode;
#else
    (void)o;
    std::fprintf(stderr,
                 "tapepaint: this build has no window backend (SDL2 and epoxy were not found when it was built).\n"
                 "Run it without a window: tapepaint --headless [--script FILE] (or --headless --demo).\n");
    return 1;
#endif
}
