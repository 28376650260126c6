#pragma once
#include <algorithm>
#include "platform/loop/event.h"
#include "platform/loop/routine.h"
#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/tween/tween.h"
#include "game/input/drag_hold.h"
#include "platform/audio/audio_source.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/ui/image.h"

class Brush;

// Grabs the brush on a press, moves it with the drag inside its rectangle,
// lowers it once it has been held still long enough (the loading bar shows
// how long), bends and splashes the bristles while painting, and fills a
// blob of paint when the brush stays where it went down.
class BrushController : public Component {
public:
    // Divisor of the drag delta: the brush's feel on the reference screen.
    static constexpr float kDragDivisor = 2.8f;
    static constexpr float kFillDelay = 1.5f;       // from going down to filling
    static constexpr float kFillReach = 0.25f;      // still enough to start filling
    static constexpr float kFillBreak = 2.0f;       // strayed too far: filling stops
    static constexpr float kSplashThreshold = 0.28f;

    // The brush starts going down onto the surface.
    static inline Event<> OnStartedPainting;
    // Every frame the brush fills.
    static inline Event<> OnBrushFilled;

    Ref<SceneObject> _brush;
    Ref<SceneObject> _brushModel;
    float _delay = 1.f;
    Ref<Image> _loadingBar;
    Vec2 _minMovementBorder{-1.f, -1.f};
    Vec2 _maxMovementBorder{1.f, 1.f};
    Ref<AudioSource> _brushAudio;
    FIELDS(_brush, _brushModel, _delay, _loadingBar, _minMovementBorder, _maxMovementBorder, _brushAudio)

    bool IsFiil() const { return _isFiil; }
    // How long the brush has been filling, counted from the moment the fill
    // was due rather than from the frame that noticed it.
    float FillingTime() const { return _isFiil ? std::max(0.f, _fillTime - kFillDelay) : 0.f; }
    Transform* BoneTip() const { return _boneTip.get(); }
    void SetBoneTip(Transform* bone) { _boneTip.Reset(bone); }
    Transform* BoneMiddle() const { return _boneMiddle.get(); }
    void SetBoneMiddle(Transform* bone) { _boneMiddle.Reset(bone); }

    // On an accepted press: grab the brush and start the timer.
    void StartDelayTime();
    // On every release: raise the brush and reset the stroke.
    void FinishPainting();

    // Stroke state, for the tutorial and tests.
    bool isMoveable() const { return _isMoveable; }
    bool painting() const { return _painting; }
    float passingTime() const { return _hold.passingTime(); }
    // The brush on the rig, if there is one.
    Brush* brush() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Routine Counter();
    Routine StartFillTimer();
    void BeginPainting(float late);
    void Move();
    void Bend();
    Vec3 RigPosition() const;

    bool _isMoveable = false;
    bool _painting = false;
    DragHold _hold;
    Tween _downTween;
    Tween _boneTipTween;
    Tween _boneMiddleTween;
    // The raise after a release; a new stroke stops it so the two never fight.
    Tween _raiseTween, _straightenMiddleTween, _straightenTipTween;
    Vec3 _firstBrushPos{0.f};
    Vec3 _lastBrushPos{0.f};
    Vec3 _firstBrushModelPos{0.f};
    RoutineHandle _counterRoutine;
    RoutineHandle _fillRoutine;
    float _fillTime = 0.f;
    bool _isDown = false;
    Ref<Transform> _boneTip;
    Ref<Transform> _boneMiddle;
    bool _isFiil = false;
};
