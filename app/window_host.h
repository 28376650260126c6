#pragma once
#include <string>

#include "host_options.h"

// The desktop host: a portrait window (SDL2 + OpenGL) with a real clock.
// Its seam is here: a build with the window backend (TP_HAVE_BACKEND)
// runs the game in a window; any other build, or a machine without a
// display, says so and points at --headless.

// True when DISPLAY or WAYLAND_DISPLAY names a display.
bool HasDisplay();

int RunWindowHost(const HostOptions& options);
