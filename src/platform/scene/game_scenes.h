#pragma once

class SceneManager;

// The game's scenes in build order (build index 0 is the first scene). The
// game implements this; the hosts call it once after creating the engine.
// Until the game does, the host's default registers content/scenes/*.json.
void RegisterGameScenes(SceneManager& scenes);
