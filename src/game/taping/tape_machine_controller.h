#pragma once
#include "game/input/drag_hold.h"
#include "platform/loop/event.h"
#include "platform/loop/routine.h"
#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

// Grabs the tape machine on a press and moves it with the drag inside its
// rectangle. Held still long enough (the loading bar shows how long), it goes
// down and starts laying tape, and then moves twice as far per drag while
// its roll spins with the distance from where taping started. Every release
// raises it again.
class TapeMachineController : public Component {
public:
    static constexpr float kHapticStep = 0.25f;     // travel between haptic ticks
    static constexpr float kRollDegreesPerUnit = 100.f;
    static constexpr int kPositioningSensibility = 4;
    static constexpr int kTapingSensibility = 2;

    // The machine goes down and tape starts to run.
    static inline Event<> OnStartedTaping;

    Ref<SceneObject> _tape;
    Ref<SceneObject> _tapeModel;
    float _delay = 1.f;
    Ref<Image> _loadingBar;
    Vec2 _minMovementBorder{-1.f, -1.f};
    Vec2 _maxMovementBorder{1.f, 1.f};
    Ref<Transform> _tapeTop;  // the default model's roll until the store sets another
    FIELDS(_tape, _tapeModel, _delay, _loadingBar, _minMovementBorder, _maxMovementBorder, _tapeTop)

    Transform* TapeTop() const { return _tapeTop.get(); }
    void SetTapeTop(Transform* roll) { _tapeTop.Reset(roll); }
    // While on, a press only grabs: taping is started by the tutorial's guide.
    bool Tutorial() const { return _tutorial; }
    void SetTutorial(bool tutorial) { _tutorial = tutorial; }

    // On an accepted press: grab the machine and, outside the tutorial, start the timer.
    void StartDelayTime();
    // On every release: raise the machine and reset the stroke.
    void FinishTaping();
    // Starts laying tape at once (the tutorial's guide).
    void ForceToStartTaping();

    // Stroke state, for the tutorial and tests.
    bool isMoveable() const { return _isMoveable; }
    bool tapping() const { return _tapping; }
    float passingTime() const { return _hold.passingTime(); }
    int sensibility() const { return _sensibility; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Routine StartTimer();
    void StartTaping();
    void Move();
    Vec3 RigPosition() const;

    int _sensibility = kPositioningSensibility;
    bool _isMoveable = false;
    bool _tapping = false;
    DragHold _hold;
    Tween _downTween;
    Tween _raiseTween;
    Vec3 _oldPos{0.f};
    Vec3 _firstTapeModelPos{0.f};
    Vec3 _firstTapeMachinePos{0.f};
    RoutineHandle _startTimer;
    bool _tutorial = false;
};
