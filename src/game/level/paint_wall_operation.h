#pragma once
#include "game/accuracy/accuracy_calculator_manager.h"
#include "game/level/gameplay_mode_manager.h"
#include "game/level/level_settings.h"
#include "game/level/operation.h"
#include "platform/loop/routine.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

// The working step: the level camera, the tool menu and the done button.
// The player tapes, paints and places stencils until pressing done; then
// the wall is read and the level scored.
class PaintWallOperation : public Operation {
public:
    static constexpr float kCameraBlendTime = 1.f;

    Ref<Image> _levelImage;
    Ref<Button> _doneButton;
    Ref<SceneObject> _maskCamera;
    Ref<SceneObject> _scrollView;
    Ref<SceneObject> _tapeButton;
    Ref<SceneObject> _undoButton;
    Ref<Gameplay::GameplayModeManager> _gameplayModeManager;
    Ref<AccuracyCalculatorManager> _accuracyCalculatorManager;
    Ref<LevelSettings> _currentLevel;  // found at entry
    FIELDS(_levelImage, _doneButton, _maskCamera, _scrollView, _tapeButton, _undoButton, _gameplayModeManager,
           _accuracyCalculatorManager, _currentLevel)

    void OnEnter() override;
    void OnExit() override;
    void OnClickedDoneButton();

private:
    Routine ReadLevel();
};
