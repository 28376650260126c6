#pragma once
#include "game/level/camera_type.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/render/virtual_camera.h"

// A virtual camera that belongs to a map rather than to the scene (the
// next-map overview looks at that map's own panel): it joins the camera
// manager while its map is shown and leaves with it.
class MapCamera : public Component {
public:
    CameraType _cameraType = CameraType::NextLevelCamera;
    FIELDS(_cameraType)

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<VirtualCamera> _camera;  // kept: while its object is destroyed GetComponent no longer finds it
};
