#include "game/input/input_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/loop/time.h"
#include "platform/object/component_registry.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_event_system.h"

REGISTER_COMPONENT(InputManager);

bool InputManager::IsPointerOverUI() {
    const Vec3 p = Input::mousePosition();
    return UiEventSystem::PointerOverUI(Vec2(p.x, p.y));
}

void InputManager::Start() {
    _screenHeight = static_cast<float>(Screen::height());
    _screenWidth = static_cast<float>(Screen::width());
}

void InputManager::GetInput() {
    // Tested on the press itself, so a press on a control never grabs a tool;
    // the UI is hit-tested only when the pointer goes down, not every frame.
    const Vec3 pointer = Input::mousePosition();
    if (Input::GetMouseButtonDown(0) && !IsPointerOverUI()) Press(pointer);
    if (Input::GetMouseButton(0)) Hold(pointer);
    else Rest();
    Smooth();
    if (Input::GetMouseButtonUp(0)) {
        _clicked = false;
        OnPointerUp.Raise();
    }
}

void InputManager::Press(const Vec3& pointer) {
    _currentPoint = pointer;
    _followingPoint = pointer;
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    _firstMousePosition = Vec3(pointer.x / width, pointer.y / height, 0.f);
    _oldMousePosition = _firstMousePosition;
    _clicked = true;
    OnPointerDown.Raise();
}

void InputManager::Hold(const Vec3& pointer) {
    if (!_clicked) {
        // A drag that began over UI: start from here so its first delta is zero.
        _currentPoint = pointer;
        _followingPoint = pointer;
        _clicked = true;
    }
    _currentPoint = pointer;
    const float xn = pointer.x / _screenWidth;
    const float yn = pointer.y / _screenHeight;
    _delta.x = std::clamp(_delta.x + xSensivity * (xn - _oldMousePosition.x), -1.f, 1.f);
    _delta.y = _delta.y + xSensivity * (yn - _oldMousePosition.y);

    const float dx = _currentPoint.x - _followingPoint.x;
    const float dy = _currentPoint.y - _followingPoint.y;
    // Scaling the movement by this frame's time would make a faster screen
    // move the tools slower; the clamps bound a speed, so they scale instead.
    const float frames = Time::deltaTime() / kReferenceFrameTime;
    const float maxX = _maxDeltaXClamp * frames;
    const float maxY = _maxDeltaYClamp * frames;
    _deltaX = std::clamp(kReferenceWidth * dx / _screenWidth * kReferenceFrameTime * _sensivity, -maxX, maxX);
    _deltaY = std::clamp(kReferenceHeight * dy / _screenHeight * kReferenceFrameTime * _sensivity, -maxY, maxY);
    _totaldeltaX += _deltaX;
    _totaldeltaY += _deltaY;
    OnClickTotalDirection.Raise(Vec2(_totaldeltaX, _totaldeltaY));
    OnClickDeltaDirection.Raise(Vec2(_deltaX, _deltaY));

    _oldMousePosition = Vec3(xn, yn, 0.f);
    _followingPoint = _currentPoint;
    _clicked = true;

    if (_currentPoint.x < kEdgeBand * _screenWidth) {
        FingerOnLeftEdge = true;
        FingerOnRightEdge = false;
    } else {
        FingerOnLeftEdge = false;
        FingerOnRightEdge = _currentPoint.x > (1.f - kEdgeBand) * _screenWidth;
    }
}

void InputManager::Rest() {
    _followingPoint = Vec3(0.f);
    _currentPoint = Vec3(0.f);
    _clicked = false;
    _deltaX = _deltaY = 0.f;
    _totaldeltaX = _totaldeltaY = 0.f;
    OnClickTotalDirection.Raise(Vec2(0.f));
    OnClickDeltaDirection.Raise(Vec2(0.f));
}

void InputManager::Smooth() {
    // The share closed in one 60 Hz frame, compounded over this frame's length,
    // so the smoothing follows at the same pace at any frame rate.
    const float perReferenceFrame = std::clamp(kReferenceFrameTime * 20.f * smoothingFactor, 0.f, 1.f);
    const float frames = Time::deltaTime() / kReferenceFrameTime;
    const float t = frames == 1.f ? perReferenceFrame : 1.f - std::pow(1.f - perReferenceFrame, frames);
    _smoothDelta = _smoothDelta + (_delta - _smoothDelta) * t;
}
