#pragma once
#include <functional>
#include <optional>
#include <string>

#include "backend/window_placement.h"

class Engine;

// The window frontend's frame loop: a portrait window, the engine stepped
// on the real clock, input from mouse, touch and keys, the window's
// drawable size as the screen size, every frame drawn and its sound mixed.
// F11 toggles full screen. While the window has no focus the game stands
// still: no game time passes, the sound device is paused and the loop only
// waits for the window's events. Frames are paced by vsync, or held to
// 60 a second where vsync does not hold them, so an idle window does not
// spin the processor.
class DesktopApp {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    static constexpr int kFallbackRefreshRate = 60;

    // Runs until the window closes. `engine` must already have its scene
    // loaded. `placement` is where the last run left the window (none: the
    // default size, centred); on return it holds where this run left it.
    // Returns 0, or 1 with `error` set when the window cannot open. With
    // `stats` the frame rate, the frame's time and its triangles show in a
    // corner, and a one-line summary is printed when the window closes.
    // A driver plays the game in the window instead of the player: `play`
    // gets a function that runs one frame (a step of `step` seconds, drawn
    // and paced to the screen; false once the window closed) and returns
    // when it is done; the window then stays open for the player.
    struct Driver {
        std::function<void(const std::function<bool()>& frame)> play;
        float step = 1.f / 60.f;
        explicit operator bool() const { return static_cast<bool>(play); }
        void operator()(const std::function<bool()>& frame) const { play(frame); }
    };
    static int Run(Engine& engine, std::string& error, std::optional<WindowPlacement>& placement, bool stats,
                   const Driver& driver);
    static int Run(Engine& engine, std::string& error, std::optional<WindowPlacement>& placement, bool stats = false) {
        return Run(engine, error, placement, stats, Driver{});
    }
};
