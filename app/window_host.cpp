#include "window_host.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef TP_HAVE_BACKEND
#include "backend/desktop_app.h"
#include "platform/loop/engine.h"
#include "start_scene.h"
#endif

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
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
    HostStart start(o);
    Engine engine;
    if (!StartScene(engine, o.scene)) return 2;
    std::string error;
    const int exitCode = DesktopApp::Run(engine, error);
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
