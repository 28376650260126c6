#include "platform/scene/game_scenes.h"
#include "platform/scene/scene_json.h"

// Used until the game defines its own RegisterGameScenes: the scenes written
// as content files, in file-name order.
__attribute__((weak)) void RegisterGameScenes(SceneManager& scenes) { RegisterContentScenes(scenes); }
