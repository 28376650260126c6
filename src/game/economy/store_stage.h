#pragma once
#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"

// The store's display stand, in the world in front of the main camera for
// as long as the store screen is up: the screen draws over the world, so the
// item on display stands on a backdrop of its own where the screen leaves a
// window for it, and turns slowly so the player sees it all round. It sits
// on the store screen, which the UI shows and hides.
class StoreStage : public Component {
public:
    Ref<SceneObject> _stage;      // the stand: backdrop and turntable, shown with the screen
    Ref<Transform> _turntable;    // turns; the store's display spot lies on it
    Vec2 _viewportPoint{0.5f, 0.6f};  // the middle of the screen's window, where the stand stands
    // The stand is made to fill _windowHeight of the screen's height with
    // _standHeight of its own units, whatever the camera's field of view. It
    // stands _distance in front of the camera, shrunk to fit: that near,
    // nothing of the world comes between it and the camera.
    float _windowHeight = 0.44f;
    float _standHeight = 2.6f;
    float _distance = 1.2f;
    float _tilt = 12.f;           // degrees the stand leans toward the camera, to show the pedestal's top
    float _turnSpeed = 45.f;      // degrees a second
    FIELDS(_stage, _turntable, _viewportPoint, _windowHeight, _standHeight, _distance, _tilt, _turnSpeed)

    float Angle() const { return _angle; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Place();

    float _angle = 0.f;
};
