#include "window_host.h"

#include <cstdio>
#include <cstdlib>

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

int RunWindowHost(const HostOptions&) {
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "tapepaint: no display (DISPLAY and WAYLAND_DISPLAY are unset), so no window can open.\n"
                     "Run it without a window: tapepaint --headless [--script FILE] (or --headless --demo).\n");
        return 1;
    }
    // The window backend (src/backend) plugs in here once it has a desktop
    // host; until then a build has no window, whatever it links.
    std::fprintf(stderr,
                 "tapepaint: this build has no window backend%s.\n"
                 "Run it without a window: tapepaint --headless [--script FILE] (or --headless --demo).\n",
                 HasWindowBackend() ? " host yet" : " (SDL2 and epoxy were not found when it was built)");
    return 1;
}
