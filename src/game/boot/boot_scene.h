#pragma once

class Scene;
class SceneManager;

// The game's first scene and the level scene it loads.
inline constexpr const char* kBootSceneName = "Boot";
inline constexpr const char* kPlaceholderGameSceneName = "Game";

// Build index 0: the persistent loop object with its loader, its scene-based
// looper, the menu ring (main menu, in-game overlay, end-game screen with the
// win and fail panels), the transition panel, the game settings, the remote
// level order and the SDK set-up; the loading screen, the coin areas, the
// settings panel and the scoreboard sit under it, so they live as long.
void BuildBootScene(Scene& scene);

// A stand-in level scene: a camera, a light, a floor, a "Level N" label and
// the start button that starts the level run.
void BuildPlaceholderGameScene(Scene& scene);

// Registers "Boot" then "Game", so the first scene has build index 0.
void RegisterBootScenes(SceneManager& scenes);
