#pragma once
#include <filesystem>

// The player's data folder: $XDG_DATA_HOME/tapepaint, or
// ~/.local/share/tapepaint when that is unset. Created when missing; a
// folder that cannot be created is logged (callers may then use memory only).
std::filesystem::path DefaultDataFolder();

// Makes sure `folder` exists; logs and returns false when it cannot.
bool EnsureDataFolder(const std::filesystem::path& folder);

// Where the settings store lives inside a data folder.
std::filesystem::path SettingsFileIn(const std::filesystem::path& folder);
