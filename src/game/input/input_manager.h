#pragma once
#include "game/util/singleton.h"
#include "platform/loop/event.h"
#include "platform/math/math.h"

// Turns the primary pointer into the tools' press and release events and a
// per-frame drag delta measured on the 1080 x 1920 reference screen, so a
// drag moves a tool equally far on every device. The delta is the finger's
// movement itself, scaled as one 60 Hz frame would scale it, so the same
// finger movement moves a tool equally far at any frame rate; the clamps
// bound the finger's speed, so they grow with the frame's length. A press on a UI control is
// not a press for the tools: OnPointerDown is raised only when no control is
// under the pointer, while every release raises OnPointerUp.
class InputManager : public Singleton<InputManager> {
public:
    static constexpr float kReferenceWidth = 1080.f;
    static constexpr float kReferenceHeight = 1920.f;
    static constexpr float kEdgeBand = 0.15f;
    // The frame time the drag's feel was tuned at; deltas are expressed against it.
    static constexpr float kReferenceFrameTime = 1.f / 60.f;

    static inline Event<> OnPointerDown;
    static inline Event<> OnPointerUp;

    bool _clicked = false;
    Vec3 _currentPoint{0.f};
    Vec3 _followingPoint{0.f};
    float _screenWidth = 0.f;
    float _screenHeight = 0.f;
    float _sensivity = 1.f;
    float _maxDeltaXClamp = 1.f;
    float _maxDeltaYClamp = 1.f;
    float _deltaX = 0.f;
    float _deltaY = 0.f;
    float _totaldeltaX = 0.f;
    float _totaldeltaY = 0.f;
    Vec3 _delta{0.f};
    Vec3 _smoothDelta{0.f};
    float xSensivity = 6.f;
    float smoothingFactor = 0.6f;
    Vec3 _oldMousePosition{0.f};
    Vec3 _firstMousePosition{0.f};
    FIELDS(_clicked, _currentPoint, _followingPoint, _screenWidth, _screenHeight, _sensivity, _maxDeltaXClamp,
           _maxDeltaYClamp, _deltaX, _deltaY, _totaldeltaX, _totaldeltaY, _delta, _smoothDelta, xSensivity,
           smoothingFactor, _oldMousePosition, _firstMousePosition, FingerOnLeftEdge, FingerOnRightEdge)

    // The accumulated drag and this frame's delta, for gameplay that wants a swipe.
    Event<Vec2> OnClickTotalDirection;
    Event<Vec2> OnClickDeltaDirection;

    bool FingerOnLeftEdge = false;
    bool FingerOnRightEdge = false;

    bool Clicked() const { return _clicked; }
    float DeltaX() const { return _deltaX; }
    float DeltaY() const { return _deltaY; }
    float TotalDeltaX() const { return _totaldeltaX; }
    float TotalDeltaY() const { return _totaldeltaY; }
    Vec3 SmoothDelta() const { return _smoothDelta; }

    // Whether a UI control is under the pointer right now.
    static bool IsPointerOverUI();

protected:
    // The screen size is read once, on the first frame.
    void Start() override;
    void Update() override { GetInput(); }
    virtual void GetInput();

private:
    void Press(const Vec3& pointer);
    void Hold(const Vec3& pointer);
    void Rest();
    void Smooth();
};
