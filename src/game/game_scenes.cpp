#include "platform/scene/game_scenes.h"

#include "game/boot/boot_scene.h"
#include "game/economy/economy_preview.h"
#include "game/level_builder/level_builder.h"
#include "game/map/game_scene.h"
#include "game/workbench/workbench.h"
#include "platform/scene/scene_json.h"
#include "platform/scene/scene_manager.h"

// The game's scenes in build order; scenes written as content files follow.
// Each level also stays a scene of its own ("Level1", ...), for --scene and
// the bake, which play a level without the map.
void RegisterGameScenes(SceneManager& scenes) {
    RegisterBootScenes(scenes);  // "Boot" stays build index 0: the loop starts there
    // The level content the loop loads: the map, whose zones create the levels.
    scenes.Register(kGameSceneName, [](Scene& scene) {
        BuildGameScene(scene);
        return true;
    });
    scenes.Register(kWorkbenchSceneName, [](Scene& scene) {
        BuildWorkbench(scene);
        return true;
    });
    RegisterLevelScenes(scenes);
    RegisterContentScenes(scenes);
    // Development scenes come last, so they never move a game scene's index.
    scenes.Register(kEconomyPreviewSceneName, [](Scene& scene) {
        BuildEconomyPreview(scene);
        return true;
    });
}
