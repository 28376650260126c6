#include "game/levels/level_scene.h"

#include "game/levels/level1_layout.h"
#include "game/levels/level1_parts.h"
#include "game/painting/brush_controller.h"
#include "game/taping/tape_machine_controller.h"
#include "game/workbench/workbench_layout.h"
#include "platform/object/scene_object.h"
#include "platform/scene/scene_manager.h"

void BuildLevelScene(Scene&) {
    namespace L = Level1Layout;
    WorkbenchParts parts;
    parts.root = SceneObject::Create("Level Scene");
    parts.root->SetActive(false);
    parts.templates = SceneObject::Create("Templates", &parts.root->transform());
    parts.templates->SetActive(false);

    WorkbenchBuild::Surroundings(parts);
    Level1Build::Level(parts);
    WorkbenchBuild::Menu(parts);
    WorkbenchBuild::Brush(parts);
    WorkbenchBuild::TapeMachine(parts);
    WorkbenchBuild::Stencils(parts);
    WorkbenchBuild::MenuItems(parts);
    Gameplay::GameplayModeManager* modes = WorkbenchBuild::Modes(parts);

    // The tools reach this level's lines at the wall's left edge; the
    // machine waits at the start of the first line.
    parts.tapeMachineController->_minMovementBorder = L::kToolMin;
    parts.tapeMachineController->_maxMovementBorder = L::kToolMax;
    parts.brushController->_minMovementBorder = L::kToolMin;
    parts.brushController->_maxMovementBorder = L::kToolMax;
    parts.tapeMachine->transform().SetPosition(Vec3(L::kLines[0].from, WorkbenchLayout::kTapePlaneZ));

    Level1Build::Cameras(parts);
    const Level1Screens screens = Level1Build::Screens(parts);
    Level1Build::Operations(parts, modes, screens);

    parts.root->SetActive(true);
}

void RegisterLevelScenes(SceneManager& scenes) {
    scenes.Register(kLevel1SceneName, [](Scene& scene) {
        BuildLevelScene(scene);
        return true;
    });
}
