#pragma once

class Scene;
class SceneManager;

// The first level: the workbench's wall and tools inside a real level run
// (start button, go to the level, paint the wall, rip the tapes, finish).
// Its two guide lines cross the scored top-left block of the wall; taped,
// filled with red and ripped, the block shows two white stripes on red,
// which is the level's reference picture.
void BuildLevelScene(Scene& scene);

// Registers the level scenes under their names ("Level1").
void RegisterLevelScenes(SceneManager& scenes);

inline constexpr const char* kLevel1SceneName = "Level1";
// The level's reference picture, relative to content/.
inline constexpr const char* kLevel1ReferencePath = "levels/level1_reference.png";
