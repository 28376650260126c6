#pragma once
#include <filesystem>
#include <string>

// The player's data folder: $XDG_DATA_HOME/tapepaint, or
// ~/.local/share/tapepaint when that is unset. Created when missing; a
// folder that cannot be created is logged (callers may then use memory only).
std::filesystem::path DefaultDataFolder();

// Makes sure `folder` exists; logs and returns false when it cannot. Every
// folder it creates (the data folder and any missing parent) is private to
// the player (0700), whatever the umask.
bool EnsureDataFolder(const std::filesystem::path& folder);

// Makes `file` in the data folder ready for the game to write: created
// private (0600) when missing, made private when it is not. A symbolic link
// or anything but a plain file in its place is refused (logged, false): a
// link planted there would send the saves elsewhere.
bool PrepareDataFile(const std::filesystem::path& file);
// The same without the log: empty when `file` is ready, else why it is not.
std::string MakeFilePrivate(const std::filesystem::path& file);

// Where the settings store lives inside a data folder.
std::filesystem::path SettingsFileIn(const std::filesystem::path& folder);
