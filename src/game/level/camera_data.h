#pragma once
#include "game/shared/camera_type.h"
#include "platform/object/object.h"
#include "platform/object/reflection.h"
#include "platform/render/virtual_camera.h"

// One virtual camera the camera manager switches, and the stage it shows.
struct CameraData {
    Ref<VirtualCamera> camera;
    CameraType cameraType = CameraType::CharacterCamera;
    RECORD_FIELDS(camera, cameraType)
};
