/*
 * Fills one WorkbenchParts with the first level's tool limits, then passes it through the
 * workbench and level builders in turn. The modes and screens made on the way are handed to
 * Operations, which comes last.
 */
#include "game/levels/level_scene.h"

#include "game/levels/level1_layout.h"
#include "game/levels/level1_parts.h"
#include "game/workbench/workbench_layout.h"
#include "platform/object/scene_object.h"
#include "platform/scene/scene_manager.h"

void BuildLevelScene(Scene&) {
    namespace L = Level1Layout;
    WorkbenchParts parts;
    // The tools reach this level's lines at the wall's left edge; the
    // machine waits at the start of the first line.
    parts.setup.toolMin = L::kToolMin;
    parts.setup.toolMax = L::kToolMax;
    parts.setup.tapeMachineStart = Vec3(L::kLines[0].from, WorkbenchLayout::kTapePlaneZ);
    parts.setup.ripButton = false;

    // The setup is filled in before this first builder receives it.
    WorkbenchBuild::Root(parts, "Level Scene");
    WorkbenchBuild::Surroundings(parts);
    Level1Build::Level(parts);
    WorkbenchBuild::Tools(parts);
    Gameplay::GameplayModeManager* modes = WorkbenchBuild::Modes(parts);
    Level1Build::Cameras(parts);
    const Level1Screens screens = Level1Build::Screens(parts);
    Level1Build::Operations(parts, modes, screens);

    // Switched on only now, so whatever wakes with the root finds the level built.
    parts.root->SetActive(true);
}

void RegisterLevelScenes(SceneManager& scenes) {
    scenes.Register(kLevel1SceneName, [](Scene& scene) {
        BuildLevelScene(scene);
        return true;
    });
}
