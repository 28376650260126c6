/*
 * Keeps the VirtualCamera on this object registered with the CameraManager under _cameraType for
 * as long as the component is enabled. OnEnable stores the reference that OnDisable later hands
 * back; if the camera or the manager is absent, it logs an error and registers nothing.
 */
#include "game/level/map_camera.h"

#include "game/level/camera_manager.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/render/virtual_camera.h"

REGISTER_COMPONENT(MapCamera);

void MapCamera::OnEnable() {
    auto* camera = GetComponent<VirtualCamera>();
    auto* manager = CameraManager::Instance();
    if (!camera || !manager) {
        Log::Error("MapCamera " + sceneObject()->name() + " needs a VirtualCamera beside it and a CameraManager.");
        return;
    }
    _camera.Reset(camera);
    manager->AddCamera(camera, _cameraType);
}

void MapCamera::OnDisable() {
    // A camera already gone leaves an empty entry, which removing clears too.
    if (auto* manager = CameraManager::Instance()) manager->RemoveCamera(_camera.get());
    _camera.Reset();
}
