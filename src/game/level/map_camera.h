#pragma once
#include "game/shared/camera_type.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/render/virtual_camera.h"

// A virtual camera that belongs to a map or a level rather than to the
// scene (the next-map overview looks at that map's own panel; a level's
// stage cameras look at its wall): it joins the scene's camera manager while
// its map or level is there and leaves with it.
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
