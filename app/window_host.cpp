#include "window_host.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#ifdef TP_HAVE_BACKEND
#include "backend/desktop_app.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/scene/content_paths.h"
#include "platform/scene/game_scenes.h"
#include "platform/scene/scene_manager.h"
#include "platform/util/random.h"
#include "save_folder.h"
#endif

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

bool HasWindowBackend() {
#ifdef TP_HAVE_BACKEND
    return true;
#else
    return false;
#endif
}

int RunWindowHost(const HostOptions& o) {
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "tapepaint: no display (DISPLAY and WAYLAND_DISPLAY are unset), so no window can open.\n"
                     "Run it without a window: tapepaint --headless [--script FILE] (or --headless --demo).\n");
        return 1;
    }
#ifdef TP_HAVE_BACKEND
    int console = Log::AttachConsole(isatty(STDOUT_FILENO) != 0);
    if (!o.contentDir.empty()) ContentPaths::SetExtraRoot(o.contentDir);
    SaveFolder saves(o.dataDir);
    Random::Seed(o.seed);
    int exitCode = 0;
    {
        Engine engine;
        RegisterGameScenes(engine.scenes());
        if (engine.scenes().sceneCountInBuildSettings() == 0)
            engine.scenes().Register("Empty", [](Scene&) { return true; });
        bool loaded = o.scene.empty() ? engine.scenes().LoadScene(0)
                                      : engine.scenes().BuildIndexOf(o.scene) >= 0 && engine.scenes().LoadScene(o.scene);
        if (!loaded) {
            std::fprintf(stderr, "tapepaint: no scene named '%s'\n", o.scene.c_str());
            exitCode = 2;
        } else {
            std::string error;
            exitCode = DesktopApp::Run(engine, error);
            if (exitCode != 0)
                std::fprintf(stderr,
                             "tapepaint: %s.\nRun it without a window: tapepaint --headless [--script FILE] "
                             "(or --headless --demo).\n",
                             error.c_str());
        }
    }
    Log::RemoveSink(console);
    return exitCode;
#else
    (void)o;
    std::fprintf(stderr,
                 "tapepaint: this build has no window backend (SDL2 and epoxy were not found when it was built).\n"
                 "Run it without a window: tapepaint --headless [--script FILE] (or --headless --demo).\n");
    return 1;
#endif
}
