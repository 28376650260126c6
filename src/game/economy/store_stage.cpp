#include "game/economy/store_stage.h"

#include <cmath>

#include "platform/loop/time.h"
#include "platform/object/component_registry.h"
#include "platform/render/camera.h"

REGISTER_COMPONENT(StoreStage);

void StoreStage::OnEnable() {
    if (_stage) _stage->SetActive(true);
    Place();
}

void StoreStage::OnDisable() {
    if (_stage) _stage->SetActive(false);
}

void StoreStage::LateUpdate() {
    _angle = std::fmod(_angle + _turnSpeed * Time::deltaTime(), 360.f);
    Place();
}

void StoreStage::Place() {
    if (!_stage) return;
    // Following the camera keeps the stand in its window whatever the camera
    // does behind the screen.
    if (Camera* camera = Camera::main()) {
        // The height the window shows at the stand's distance, against the
        // height the stand is made to fill it with.
        const float halfView = camera->orthographic ? camera->orthographicSize
                                                    : _distance * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
        const float scale = _standHeight > 0.f ? halfView * 2.f * _windowHeight / _standHeight : 1.f;
        Transform& stage = _stage->transform();
        stage.SetLocalScale(Vec3(scale));
        stage.SetPosition(camera->ViewportToWorldPoint({_viewportPoint.x, _viewportPoint.y, _distance}));
        stage.SetRotation(camera->transform().rotation() * glm::angleAxis(glm::radians(-_tilt), Vec3(1.f, 0.f, 0.f)));
    }
    if (_turntable) _turntable->SetLocalRotation(glm::angleAxis(glm::radians(_angle), Vec3(0.f, 1.f, 0.f)));
}
