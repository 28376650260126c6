/*
 * Builds the run of a level: the chain of operations a level goes through, and the scene objects
 * those operations need. Operations creates the shared pieces first, an accuracy manager and the
 * coin panel, then one component per step, and hands each step pointers to screens, buttons and
 * rig parts made by the other builders. Two helpers supply the rest: GoToLevel makes the scenery
 * and marker for the first step, Particles the bursts for the last. The steps are finally listed
 * in running order in the operation manager, so the screens and the tool menu must be built before
 * this is called.
 */
#include <cmath>
#include <initializer_list>

#include "game/accuracy/accuracy_calculator_manager.h"
#include "game/art/burst_presets.h"
#include "game/art/map_scenery_models.h"
#include "game/level/finish_operation.h"
#include "game/level/game_manager.h"
#include "game/level/go_to_level_operation.h"
#include "game/level/info_panel_controller.h"
#include "game/level/operation_manager.h"
#include "game/level/paint_wall_operation.h"
#include "game/level/rip_tapes_operation.h"
#include "game/level_builder/level_parts.h"
#include "game/painting/marker_controller.h"
#include "game/taping/tape_curler.h"
#include "platform/object/scene_object.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace LevelBuild {

namespace {

using ToolRigs::Shape;

// The end of a level's burst of confetti in front of the wall. One burst,
// thrown up towards the camera and falling away: a looping stream aimed at
// the wall would hang as a glowing blob over the middle of the finished
// picture, just where a level presses its stencils.
ParticleSystem* Particles(Transform* root, const char* name, const Color& color) {
    auto* o = SceneObject::Create(name, root);
    o->transform().SetPosition({0.f, 0.65f, -1.f});
    // The cone's axis (local +Z) turned to point up and out of the wall: (0, 0.8, -0.6).
    o->transform().SetRotation(glm::angleAxis(std::atan2(-0.8f, -0.6f), Vec3(1.f, 0.f, 0.f)));
    auto* system = o->AddComponent<ParticleSystem>();
    BurstPresets::Apply(BurstPresets::kConfetti, *system);
    // The object's name also goes to the shared material, so the two bursts ask for theirs under
    // different names, each with its own colour.
    o->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(ToolRigs::SharedMaterial(name, color));
    return system;
}

// The marker's flight from the store to the level's house on the island.
GoToLevelOperation* GoToLevel(Transform* root, Transform* operations, const LevelScreens& screens) {
    SceneObject* store = SceneObject::Create("Store", root);
    store->transform().SetPosition({-1.5f, -2.f, 0.f});
    SceneObject* island = SceneObject::Create("Island", root);
    // A little cottage on a green mound, in the map's style; the marker lands on its middle.
    Shape(PrimitiveType::Sphere, "Island Ground", island, {1.2f, 1.7f, -0.5f}, {1.1f, 0.16f, 0.8f},
          Color(0.7f, 0.86f, 0.64f, 1.f));
    SceneObject* cottage = Art::BuildHouse(&island->transform(), "Cottage", Color(1.f, 0.93f, 0.86f, 1.f), Color(0.93f, 0.6f, 0.56f, 1.f));
    cottage->transform().SetLocalPosition({1.2f, 1.72f, -0.5f});
    cottage->transform().SetLocalScale(Vec3(0.17f));
    // An empty child that only marks the landing point. Its height is in the cottage's unscaled
    // units, half of walls plus roof, and the cottage's 0.17 scale shrinks it along with the
    // model, so resizing the cottage keeps the point at its middle.
    SceneObject* house = SceneObject::Create("House", &cottage->transform());
    house->transform().SetLocalPosition({0.f, (Art::kHouseSize.y + Art::kHouseRoofHeight) * 0.5f, 0.f});
    // The island starts hidden; the marker controller sits on the root rather than under it, so
    // hiding the island does not switch the controller off.
    island->SetActive(false);
    auto* markerController = SceneObject::Create("Marker Controller", root)->AddComponent<MarkerController>();
    markerController->_marker.Reset(&screens.marker->transform());
    markerController->_store.Reset(&store->transform());
    markerController->_locations.push_back(Ref<Transform>(&house->transform()));

    auto* step = SceneObject::Create("Go To Level", operations)->AddComponent<GoToLevelOperation>();
    step->_store.Reset(store);
    step->_island.Reset(island);
    step->_markerController.Reset(markerController);
    return step;
}

}  // namespace

// The marker, level image and panel are dereferenced here without a check, as are the tool menu
// and the undo button, so none of them may be null, though LevelScreens starts out with null
// fields.
void Operations(RigParts& parts, Gameplay::GameplayModeManager* modes, const LevelScreens& screens) {
    Transform* root = &parts.root->transform();
    // One manager serves both the painting step and the finish step, so both work with the same
    // accuracy state.
    auto* accuracy = SceneObject::Create("Accuracy", root)->AddComponent<AccuracyCalculatorManager>();

    auto* infoPanel = SceneObject::Create("Info Panel", root)->AddComponent<InfoPanelController>();
    infoPanel->_moneyUI.Reset(screens.moneyUI);
    infoPanel->_moneyText.Reset(screens.moneyText);

    Transform* operations = &SceneObject::Create("Operations", root)->transform();
    GoToLevelOperation* goToLevel = GoToLevel(root, operations, screens);

    auto* paintWall = SceneObject::Create("Paint Wall", operations)->AddComponent<PaintWallOperation>();
    paintWall->_levelImage.Reset(screens.levelImage);
    paintWall->_doneButton.Reset(parts.doneButton);
    paintWall->_maskCamera.Reset(FindChild(parts.root, "Mask Camera"));
    // This receives the whole tool menu object, not just the scrolling item window, so it covers
    // the tabs and, once Menu has moved them there, the undo and done buttons.
    paintWall->_scrollView.Reset(parts.toolMenu->sceneObject());
    // Looked up by name among the menu's direct children, so Menu must already have added it, and
    // renaming or nesting the button breaks the link.
    paintWall->_tapeButton.Reset(FindChild(parts.toolMenu->sceneObject(), "Tape Button"));
    paintWall->_undoButton.Reset(parts.undoButton->sceneObject());
    paintWall->_gameplayModeManager.Reset(modes);
    paintWall->_accuracyCalculatorManager.Reset(accuracy);

    auto* ripTapes = SceneObject::Create("Rip Tapes", operations)->AddComponent<RipTapesOperation>();
    ripTapes->_tapeCurler.Reset(parts.tapeCurler);

    auto* finish = SceneObject::Create("Finish", operations)->AddComponent<FinishOperation>();
    finish->_levelImage.Reset(screens.levelImage->sceneObject());
    finish->_levelEndUI.Reset(screens.levelEndUI);
    finish->_panel.Reset(screens.panel->sceneObject());
    finish->_budgetText.Reset(screens.budgetText);
    finish->_accuracyText.Reset(screens.accuracyText);
    finish->_netIncomeText.Reset(screens.netIncomeText);
    finish->_winParticle.Reset(Particles(root, "Win Particle", Color(1.f, 0.85f, 0.2f, 1.f)));
    finish->_failParticle.Reset(Particles(root, "Fail Particle", Color(0.5f, 0.5f, 0.5f, 1.f)));
    finish->_accuracyManager.Reset(accuracy);

    auto* operationManager = SceneObject::Create("Operation Manager", root)->AddComponent<OperationManager>();
    // The order of this list is the order of the run. The element type is spelled out because the
    // four pointers have different types, from which a plain braced list could not deduce one.
    for (Operation* step : std::initializer_list<Operation*>{goToLevel, paintWall, ripTapes, finish})
        operationManager->_operations.push_back(Ref<Operation>(step));
    SceneObject::Create("Game Manager", root)->AddComponent<GameManager>();
}

}  // namespace LevelBuild
