#pragma once

class Scene;
class SceneManager;

// The game's first scene; it loads the game scene (the map).
inline constexpr const char* kBootSceneName = "Boot";

// Build index 0: the persistent loop object with its loader, its scene-based
// looper, the menu ring (the main menu, which is the map's heads-up display,
// and the in-game overlay of a level's run), the transition panel, the game settings, the remote
// level order and the SDK set-up; the loading screen, the coin areas, the
// settings panel and the scoreboard sit under it, so they live as long.
void BuildBootScene(Scene& scene);

// Registers "Boot"; registered first, it has build index 0.
void RegisterBootScenes(SceneManager& scenes);
