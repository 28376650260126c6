#include "game/taping/tape_machine_controller.h"

#include <glm/geometric.hpp>

#include "game/extras/haptic.h"
#include "game/ui/input_manager.h"
#include "game/ui/still_sampling.h"
#include "game/util/move_within.h"
#include "game/util/set_active_if_set.h"
#include "platform/loop/time.h"
#include "platform/object/component_registry.h"
#include "platform/tween/tweens.h"

REGISTER_COMPONENT(TapeMachineController);

void TapeMachineController::Awake() {
    _sensibility = kPositioningSensibility;
    if (_tapeModel) _firstTapeModelPos = _tapeModel->transform().localPosition();
    _oldPos = RigPosition();
    _lastTapeMachineTimerPos = _oldPos;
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
    // A press starts the still test afresh, as the brush's does.
    _lastTapeMachineTimerPos = RigPosition();
    _timerForFill = 0.f;
    _timerSpeed = kStillSpeed;
    if (!_tutorial) _startTimer = StartRoutine(StartTimer());
    SetActiveIfSet(_loadingBar, true);
    _isMoveable = true;
}

void TapeMachineController::Update() {
    if (_isMoveable && _tape) {
        Move();
        const Vec3 rig = RigPosition();
        _timerSpeed = glm::distance(rig, _lastTapeMachineTimerPos) < kStillDistance ? kStillSpeed : 0.f;
        if (_tapping) {
            if (Transform* roll = TapeTop())
                roll->SetLocalEulerAngles(Vec3(0.f, 0.f, kRollDegreesPerUnit * glm::distance(rig, _firstTapeMachinePos)));
            if (glm::distance(rig, _oldPos) > kHapticStep) {
                _oldPos = rig;
                DanfelHub::Haptic::MediumImpact();
            }
        }
    }
    if (StillSampling::Due(_timerForFill, Time::deltaTime())) _lastTapeMachineTimerPos = RigPosition();
}

void TapeMachineController::Move() {
    const InputManager* input = InputManager::Instance();
    const float dx = input ? input->DeltaX() : 0.f;
    const float dy = input ? input->DeltaY() : 0.f;
    const float divisor = static_cast<float>(_sensibility);
    _newPos = Vec3(dx / divisor, dy / divisor, 0.f);
    MoveWithin(_tape->transform(), _newPos, _minMovementBorder, _maxMovementBorder);
}

Routine TapeMachineController::StartTimer() {
    while (_passingTime < _delay) {
        _passingTime += Time::deltaTime() * _timerSpeed;
        if (_loadingBar) _loadingBar->SetFillAmount(_delay > 0.f ? _passingTime / _delay : 1.f);
        co_await NextFrame{};
    }
    StartTaping();
}

void TapeMachineController::ForceToStartTaping() { StartTaping(); }

void TapeMachineController::StartTaping() {
    _tapping = true;
    _oldPos = RigPosition();
    _firstTapeMachinePos = _oldPos;
    SetActiveIfSet(_loadingBar, false);
    // A raise still running from the last strip would pull the model back
    // up against the lowering, as the brush's raise would.
    _raiseTween.Kill();
    if (_tapeModel) _downTween = TweenLocalMove(_tapeModel->transform(), Vec3(0.f), 0.4f);
    _sensibility = kTapingSensibility;
    OnStartedTaping.Raise();
}

void TapeMachineController::FinishTaping() {
    _isMoveable = false;
    _tapping = false;
    StopRoutine(_startTimer);
    _downTween.Kill();
    if (_tapeModel) _raiseTween = TweenLocalMove(_tapeModel->transform(), _firstTapeModelPos, 0.5f);
    _passingTime = 0.f;
    SetActiveIfSet(_loadingBar, false);
    if (_loadingBar) _loadingBar->SetFillAmount(0.f);
    _sensibility = kPositioningSensibility;
}
