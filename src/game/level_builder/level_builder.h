#pragma once
#include <filesystem>
#include <string>

#include "game/level_builder/level_file.h"

class SceneManager;
class SceneObject;

// Turns a level file into the level's template: one inactive root holding
// the level's settings over its wall, lines, anchors, probes and furniture,
// the tools and their gameplay modes, the tool menu filled from the
// inventory, the cameras, the screens and the operations that run it. The
// file has been checked (LevelFile::Load), so building cannot fail half-way.
SceneObject* BuildLevel(const LevelFile::Level& level);

// The scene around a level played on its own (development, the bake):
// the services the game scene otherwise gives it (SceneServices) and the
// inventory, with the level's default items for a first start. Inactive;
// switch it on after building the level (whose stencils a stored inventory
// names) and before switching the level on.
SceneObject* BuildLevelServices(const LevelFile::Level& level);

// Reads, checks and builds a level file into the scene being loaded and
// switches it on; false (with the error logged, file and field named, and
// nothing built) for a file that cannot be a level.
bool BuildLevelFromFile(const std::filesystem::path& file);

// The scene a level file is played in: its file name with a capital first
// letter ("level1.json" plays as "Level1").
std::string LevelSceneName(const std::filesystem::path& file);

// The shipped level file played as that scene, or empty.
std::filesystem::path LevelFileOf(const std::string& sceneName);

// Registers a scene for every shipped level file (content/levels/*.json).
void RegisterLevelScenes(SceneManager& scenes);

// The first level, which the first scene's loop loads.
inline constexpr const char* kLevel1SceneName = "Level1";
