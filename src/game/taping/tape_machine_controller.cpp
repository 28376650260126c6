/*
 * Runs the tape machine from press to release. A press makes the rig draggable and, outside the
 * tutorial, starts a routine that waits for the hold to complete; in the tutorial taping begins
 * through ForceToStartTaping instead. Either way StartTaping lowers the model, switches the drag
 * sensibility and notifies listeners, and FinishTaping reverses this on release.
 */
#include "game/taping/tape_machine_controller.h"

#include <glm/geometric.hpp>

#include "game/extras/haptic.h"
#include "game/ui/input_manager.h"
#include "game/util/set_active_if_set.h"
#include "platform/loop/time.h"
#include "platform/object/component_registry.h"
#include "platform/tween/tweens.h"

REGISTER_COMPONENT(TapeMachineController);

void TapeMachineController::Awake() {
    _sensibility = kPositioningSensibility;
    // Every raise returns the model to this place, so it is read before any lowering can move it.
    if (_tapeModel) _firstTapeModelPos = _tapeModel->transform().localPosition();
    _oldPos = RigPosition();
    _hold.Rest(_oldPos);
}

void TapeMachineController::OnEnable() {
    InputManager::OnPointerDown.Add(this, &TapeMachineController::StartDelayTime);
    InputManager::OnPointerUp.Add(this, &TapeMachineController::FinishTaping);
}

void TapeMachineController::OnDisable() {
    InputManager::OnPointerDown.Remove(this, &TapeMachineController::StartDelayTime);
    InputManager::OnPointerUp.Remove(this, &TapeMachineController::FinishTaping);
}

Vec3 TapeMachineController::RigPosition() const { return _tape ? _tape->transform().position() : Vec3(0.f); }

void TapeMachineController::StartDelayTime() {
    _hold.Grab(RigPosition());
    if (!_tutorial) _startTimer = StartRoutine(StartTimer());
    SetActiveIfSet(_loadingBar, true);
    _isMoveable = true;
}

void TapeMachineController::Update() {
    if (_isMoveable && _tape) {
        Move();
        const Vec3 rig = RigPosition();
        _hold.Watch(rig);
        if (_tapping) {
            // The angle comes from the distance to the taping start, not from a running sum, so
            // dragging back toward the start unwinds the roll.
            if (Transform* roll = TapeTop())
                roll->SetLocalEulerAngles(Vec3(0.f, 0.f, kRollDegreesPerUnit * glm::distance(rig, _firstTapeMachinePos)));
            // The reference point moves only when a tick fires, so slow movement adds up over
            // frames until it exceeds the step.
            if (glm::distance(rig, _oldPos) > kHapticStep) {
                _oldPos = rig;
                DanfelHub::Haptic::MediumImpact();
            }
        }
    }
    // Sampled on every update, even with no finger down or a rig that may not move.
    _hold.Sample(RigPosition(), Time::deltaTime());
}

void TapeMachineController::Move() {
    DragHold::Drag(_tape->transform(), static_cast<float>(_sensibility), _minMovementBorder, _maxMovementBorder);
}

Routine TapeMachineController::StartTimer() {
    // The wait has no exit of its own for an early release; FinishTaping stops the routine.
    while (!_hold.Held(_delay)) {
        _hold.Tick(_delay, _loadingBar, Time::deltaTime());
        co_await NextFrame{};
    }
    StartTaping();
}

void TapeMachineController::ForceToStartTaping() { StartTaping(); }

void TapeMachineController::StartTaping() {
    _tapping = true;
    // The haptic steps and the roll both measure from here, so each strip starts them afresh.
    _oldPos = RigPosition();
    _firstTapeMachinePos = _oldPos;
    SetActiveIfSet(_loadingBar, false);
    // A raise still running from the last strip would pull the model back
    // up against the lowering, as the brush's raise would.
    _raiseTween.Kill();
    if (_tapeModel) _downTween = TweenLocalMove(_tapeModel->transform(), Vec3(0.f), 0.4f);
    _sensibility = kTapingSensibility;
    // Raised last, so listeners such as TapeCreator find the taping state already set.
    OnStartedTaping.Raise();
}

void TapeMachineController::FinishTaping() {
    _isMoveable = false;
    _tapping = false;
    // Otherwise a press let go before the hold completed could still start taping with no finger
    // down.
    StopRoutine(_startTimer);
    // A lowering cut short by a quick release would work against the raise that follows.
    _downTween.Kill();
    if (_tapeModel) _raiseTween = TweenLocalMove(_tapeModel->transform(), _firstTapeModelPos, 0.5f);
    _hold.Release(_loadingBar);
    _sensibility = kPositioningSensibility;
}
