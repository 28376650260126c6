#pragma once
#include <functional>
#include <string>

class Engine;

// The window frontend's frame loop: a portrait window, the engine stepped
// on the real clock, input from mouse, touch and keys, the window's
// drawable size as the screen size, every frame drawn and its sound mixed.
class DesktopApp {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    // Runs until the window closes. `engine` must already have its scene
    // loaded. Returns 0, or 1 with `error` set when the window cannot open.
    static int Run(Engine& engine, std::string& error);
};
