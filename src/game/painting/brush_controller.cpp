/*
 * Runs a brush stroke from press to release. A press grabs the rig and starts a hold countdown;
 * when that completes, the model is lowered, the bones bend and a second timer decides whether the
 * brush starts filling. Meanwhile Update moves the rig and records its position, which the fill
 * routine measures against the point where painting began. A release stops both routines and
 * tweens the model and bones back.
 */
#include "game/painting/brush_controller.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "game/painting/brush.h"
#include "game/ui/input_manager.h"
#include "game/util/set_active_if_set.h"
#include "platform/audio/audio_source.h"
#include "platform/loop/time.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"

REGISTER_COMPONENT(BrushController);

namespace {

// Nudges a bend bone by the drag, within how far the bristles can bend.
void NudgeBone(Transform* bone, float deltaX, float deltaY) {
    if (!bone) return;
    Quat q = bone->localRotation();
    // The limits apply to quaternion components, not degrees. With x at 0.25, a deltaY of 0.3 adds
    // 0.1, and the sum 0.35 is cut to 0.29.
    q.x = std::clamp(q.x + deltaY / 3.f, -0.29f, 0.29f);
    q.z = std::clamp(q.z + deltaX / 3.f, -0.12f, 0.12f);
    bone->SetLocalRotation(q);
}


}  // namespace

void BrushController::Awake() {
    // The rest position that FinishPainting raises the model back to.
    if (_brushModel) _firstBrushModelPos = _brushModel->transform().localPosition();
    if (_brush) {
        _lastBrushPos = _brush->transform().position();
        _hold.Rest(_lastBrushPos);
    }
}

void BrushController::OnEnable() {
    InputManager::OnPointerDown.Add(this, &BrushController::StartDelayTime);
    InputManager::OnPointerUp.Add(this, &BrushController::FinishPainting);
}

void BrushController::OnDisable() {
    InputManager::OnPointerDown.Remove(this, &BrushController::StartDelayTime);
    InputManager::OnPointerUp.Remove(this, &BrushController::FinishPainting);
}

Brush* BrushController::brush() const { return _brush ? _brush->GetComponent<Brush>() : nullptr; }

Vec3 BrushController::RigPosition() const { return _brush ? _brush->transform().position() : Vec3(0.f); }

void BrushController::StartDelayTime() {
    _hold.Grab(RigPosition());
    _counterRoutine = StartRoutine(Counter());
    SetActiveIfSet(_loadingBar, true);
    _isMoveable = true;
}

void BrushController::Update() {
    if (!_isMoveable || !_brush) return;
    Move();
    const Vec3 rig = RigPosition();
    _hold.Watch(rig);
    if (_painting) {
        Bend();
        if (_brushAudio) {
            const Vec3 d = rig - _lastBrushPos;
            // The length is compared squared: 1e-10 means that a move under 0.00001 units counts
            // as standing still.
            if (glm::dot(d, d) < 1e-10f) {
                if (_brushAudio->isPlaying()) _brushAudio->Pause();
            } else if (!_brushAudio->isPlaying()) {
                _brushAudio->Play();
            }
        }
    }
    // Stored after the sound check, which needs the previous frame's position; StartFillTimer
    // reads it as the current one.
    _lastBrushPos = rig;
    _hold.Sample(rig, Time::deltaTime());
}

void BrushController::Move() {
    DragHold::Drag(_brush->transform(), kDragDivisor, _minMovementBorder, _maxMovementBorder);
}

void BrushController::Bend() {
    const InputManager* input = InputManager::Instance();
    const float dx = input ? input->DeltaX() : 0.f;
    const float dy = input ? input->DeltaY() : 0.f;
    NudgeBone(_boneMiddle.get(), dx, dy);
    NudgeBone(_boneTip.get(), dx, dy);
    if (!_boneMiddle) return;
    // The splash alternates sides: once on the way below, once on the way back above.
    const float x = _boneMiddle->localRotation().x;
    Brush* b = brush();
    ParticleSystem* splash = b ? b->SplashParticle() : nullptr;
    // _isDown keeps jitter around one threshold from repeating the splash: after one below -0.28,
    // x must rise above 0.28 for the next. NudgeBone's limit of 0.29 leaves both within reach.
    if (_isDown && x > kSplashThreshold) {
        if (splash) splash->Play();
        _isDown = false;
    } else if (!_isDown && x < -kSplashThreshold) {
        if (splash) splash->Play();
        _isDown = true;
    }
}

Routine BrushController::Counter() {
    float late = 0.f;
    while (!_hold.Held(_delay)) {
        // The bar may fill part way through a frame: the fill's 1.5 s count from then.
        late = _hold.Tick(_delay, _loadingBar, Time::deltaTime());
        co_await NextFrame{};
    }
    BeginPainting(late);
}

void BrushController::BeginPainting(float late) {
    _firstBrushPos = RigPosition();
    // With late at 0.02, StartFillTimer has 1.48 s left to count.
    _fillTime = late;
    SetActiveIfSet(_loadingBar, false);
    _fillRoutine = StartRoutine(StartFillTimer());
    _raiseTween.Kill();
    _straightenMiddleTween.Kill();
    _straightenTipTween.Kill();
    if (_brushModel) _downTween = TweenLocalMove(_brushModel->transform(), Vec3(0.f), 0.4f);
    if (_boneMiddle) _boneMiddleTween = TweenLocalRotate(*_boneMiddle, Vec3(-30.f, 0.f, 0.f), 0.3f).SetDelay(0.1f);
    Ref<BrushController> self(this);
    auto startBending = [self] {
        if (self) self->_painting = true;
    };
    // Painting starts when the tip's tween ends, 0.1 + 0.3 = 0.4 s after going down, so Bend does
    // not turn the tip while its tween still does. Without a tip bone it starts at once.
    if (_boneTip)
        _boneTipTween = TweenLocalRotate(*_boneTip, Vec3(-12.f, 0.f, 0.f), 0.3f).SetDelay(0.1f).OnComplete(startBending);
    else
        startBending();
    OnStartedPainting.Raise();
}

Routine BrushController::StartFillTimer() {
    while (_fillTime < kFillDelay) {
        _fillTime += Time::deltaTime();
        co_await NextFrame{};
    }
    // Checked once, when the 1.5 s are up: a brush 0.3 away by then does not fill in this stroke.
    // One at 0.2 starts, and drifting to 1.5 does not end it.
    if (glm::distance(_lastBrushPos, _firstBrushPos) < kFillReach) _isFiil = true;
    while (_isFiil) {
        // Once the brush strays, filling is over for this stroke.
        if (glm::distance(_lastBrushPos, _firstBrushPos) > kFillBreak) _isFiil = false;
        else OnBrushFilled.Raise();
        co_await NextFrame{};
        // Keeps counting so that FillingTime grows: 1.7 here reads as 0.2 s of filling.
        _fillTime += Time::deltaTime();
    }
}

void BrushController::FinishPainting() {
    _isMoveable = false;
    _painting = false;
    _isFiil = false;
    // A release before the hold is complete also comes through here; with Counter stopped,
    // BeginPainting is not reached.
    StopRoutine(_counterRoutine);
    StopRoutine(_fillRoutine);
    _downTween.Kill();
    _boneTipTween.Kill();
    _boneMiddleTween.Kill();
    if (_brushModel) _raiseTween = TweenLocalMove(_brushModel->transform(), _firstBrushModelPos, 0.5f);
    if (_boneMiddle) _straightenMiddleTween = TweenLocalRotate(*_boneMiddle, Vec3(0.f), 0.4f).SetDelay(0.1f);
    if (_boneTip) _straightenTipTween = TweenLocalRotate(*_boneTip, Vec3(0.f), 0.4f).SetDelay(0.1f);
    _hold.Release(_loadingBar);
    _fillTime = 0.f;
    if (_brushAudio) _brushAudio->Stop();
}
