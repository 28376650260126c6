/*
 * Runs the painting step from the opening of the screen to the scoring of the wall. OnEnter finds
 * the level, switches the camera and binds the done button; the press starts ReadLevel, which
 * prepares the surface and the readers over several frames, has the scores read and then calls
 * Exit. OnExit hides the tools and guide lines again.
 */
#include "game/level/paint_wall_operation.h"

#include "game/extras/haptic.h"
#include "game/level/camera_manager.h"
#include "game/level/transitions_controller.h"
#include "game/painting/paint_reader.h"
#include "game/util/set_active_if_set.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/paint/two_point_hitter.h"
#include "platform/scene/find.h"

REGISTER_COMPONENT(PaintWallOperation);

void PaintWallOperation::OnEnter() {
    _currentLevel.Reset(FindObjectOfType<LevelSettings>());
    if (!_currentLevel) Log::Error("PaintWallOperation found no LevelSettings; the level cannot be shown or scored");

    if (auto* cameras = CameraManager::Instance()) {
        cameras->SetCameraEase(CameraBlendStyle::EaseInOut, kCameraBlendTime);
        cameras->SwitchToCamera(CameraType::LevelCamera);
    } else {
        Log::Error("PaintWallOperation found no CameraManager; the camera stays where it is");
    }

    if (_gameplayModeManager) _gameplayModeManager->Init();
    if (_levelImage && _currentLevel) _levelImage->SetSprite(_currentLevel->LevelSprite());
    if (_doneButton) _doneButton->onClick.AddListener(this, &PaintWallOperation::OnClickedDoneButton);
    SetActiveIfSet(_maskCamera, true);
    SetActiveIfSet(_undoButton, false);

    // Uncovers the screen last, once the camera switch has been requested and the controls are set
    // up.
    if (auto* transitions = TransitionsController::Instance()) transitions->OpenScreen();
}

void PaintWallOperation::OnClickedDoneButton() {
    DanfelHub::Haptic::Selection();
    // Scored once per level: the button goes away on the first press.
    if (_doneButton) {
        _doneButton->onClick.RemoveListener(this, &PaintWallOperation::OnClickedDoneButton);
        _doneButton->sceneObject()->SetActive(false);
    }
    StartRoutine(ReadLevel());
}

Routine PaintWallOperation::ReadLevel() {
    // Ray hits of the readers must follow the real surface, not its box.
    if (_currentLevel) _currentLevel->ChangeCollider();
    // The hitters are switched on only after this wait, so the collider swap comes before their
    // first ray.
    co_await EndOfFrame{};
    for (PaintReader* reader : FindObjectsOfType<PaintReader>()) {
        if (TwoPointHitter* hitter = reader->hitter()) hitter->SetEnabled(true);
    }
    // Gives the hitters just enabled time to work before the calculators are read.
    co_await EndOfFrame{};
    if (_accuracyCalculatorManager)
        _accuracyCalculatorManager->ReadCalculators();
    else
        Log::Error("PaintWallOperation has no AccuracyCalculatorManager; the level is not scored");
    // Reached even without a level or calculators, so a missing reference costs the score but does
    // not leave the run stuck in this step.
    Exit();
}

void PaintWallOperation::OnExit() {
    SetActiveIfSet(_undoButton, false);
    SetActiveIfSet(_scrollView, false);
    SetActiveIfSet(_tapeButton, false);
    SetActiveIfSet(_maskCamera, false);
    if (_gameplayModeManager) _gameplayModeManager->CloseAllModes();
    if (_currentLevel) _currentLevel->CloseLines();
}
