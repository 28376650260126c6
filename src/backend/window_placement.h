#pragma once
#include <filesystem>
#include <optional>
#include <string>

// Where the player left the window: its position, size and whether it was
// full screen, so the next run opens where the last one closed. Kept as one
// line of text ("x y width height fullscreen") in the data folder.
struct WindowPlacement {
    static constexpr const char* kFileName = "window.txt";
    // Smaller than this is no window a player meant to keep.
    static constexpr int kMinSize = 120;

    int x = 0, y = 0;
    int width = 0, height = 0;
    bool fullscreen = false;

    // Null, with `error` naming the file and what is wrong, for a broken or
    // implausible file; null without an error when there is none yet.
    static std::optional<WindowPlacement> Load(const std::filesystem::path& file, std::string& error);
    // False with `error` set when the file cannot be written.
    bool Save(const std::filesystem::path& file, std::string& error) const;

    std::string ToText() const;
    static std::optional<WindowPlacement> FromText(const std::string& text);
};
