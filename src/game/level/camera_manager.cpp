/*
 * Chooses the live virtual camera by priority: cameras of the wanted type get kLivePriority and
 * the others 0. The wanted type is kept in _liveType, so a camera added after a switch gets its
 * matching priority at once. Blend settings go to the brain that Awake takes from the main camera.
 */
#include "game/level/camera_manager.h"

#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/virtual_camera.h"

REGISTER_COMPONENT(CameraManager);

void CameraManager::Awake() {
    Singleton<CameraManager>::Awake();
    if (Instance() != this) return;  // a second copy removes itself
    Camera* mainCamera = Camera::main();
    _cameraBrain.Reset(mainCamera ? mainCamera->GetComponent<CameraBrain>() : nullptr);
    if (!_cameraBrain) Log::Error("CameraManager found no camera brain on the main camera; blends stay as they are.");
    SwitchToCamera(CameraType::FinishCamera);
}

void CameraManager::SwitchToCamera(CameraType cameraType) {
    _liveType = cameraType;
    for (auto& data : _cameras) {
        // The camera may be gone while its entry remains; the next RemoveCamera call drops such
        // entries.
        if (!data.camera) continue;
        data.camera->Priority = data.cameraType == cameraType ? kLivePriority : 0;
    }
}

void CameraManager::SwitchToCamera() { SwitchToCamera(_sceneCamera); }

void CameraManager::SetCameraEase(CameraBlendStyle style, float time) {
    if (!_cameraBrain) {
        Log::Error("CameraManager has no camera brain; the blend is not changed.");
        return;
    }
    _cameraBrain->defaultBlend = CameraBlend{style, time};
}

void CameraManager::AddCamera(VirtualCamera* camera, CameraType cameraType) {
    if (!camera) return;
    // Keeps one entry per camera: adding a camera again under another type replaces its old entry.
    RemoveCamera(camera);
    _cameras.push_back(CameraData{camera, cameraType});
    camera->Priority = _liveType == cameraType ? kLivePriority : 0;
}

void CameraManager::RemoveCamera(VirtualCamera* camera) {
    std::erase_if(_cameras, [camera](const CameraData& data) { return !data.camera || data.camera.get() == camera; });
}
