#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// What the command line chose. Flags only choose the host (window or
// headless, data folder, script, seed, frame rate, screenshots); the game
// itself has no configuration.
struct HostOptions {
    bool headless = false;
    bool demo = false;
    bool autoplay = false;  // the bot plays the whole game (window or headless)
    std::optional<int> levels;  // autoplay: stop after this many levels
    std::filesystem::path check;  // a level or map file to check and list the errors of
    bool dev = false;  // the development keys in a window run
    bool stats = false;  // window: the frame rate shown, and summed up at exit
    bool help = false;
    bool version = false;
    bool sound = false;  // headless: real-time frames with the sound device
    std::optional<int> frames;  // headless: run this many frames (a cap when a script runs)
    std::filesystem::path script;
    std::filesystem::path report;
    std::filesystem::path dataDir;  // empty: the player's data folder
    std::filesystem::path screenshotDir;
    std::filesystem::path contentDir;
    std::string scene;  // empty: build index 0
    std::string bake;   // a level's name, or "all": play and write its picture and scripts
    std::uint32_t seed = 0;
    int fps = 60;
};

// Null and `error` set on an unknown flag, a missing value or a bad number.
std::optional<HostOptions> ParseHostOptions(int argc, const char* const* argv, std::string& error);

// The --help text.
std::string HostUsage();
