#pragma once
#include <filesystem>
#include <memory>
#include <string>

// Writes the frames a headless run asks for (`shot NAME`) as NAME.png into
// the --screenshot folder, drawn by the window backend's renderer offscreen.
// Needs the backend in the build and a display (Xvfb will do).
class ScreenshotTaker {
public:
    virtual ~ScreenshotTaker() = default;

    // Null with `error` set when the folder cannot be made, the build has
    // no window backend, or no display or GL context can be had.
    static std::unique_ptr<ScreenshotTaker> Open(const std::filesystem::path& folder, std::string& error);

    // Draws the current engine's last frame into NAME.png; false (logged) when it cannot be written.
    virtual bool Take(const std::string& name) = 0;
};
