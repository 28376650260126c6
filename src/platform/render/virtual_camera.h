#pragma once
#include <cstdint>

#include "platform/object/component.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/render/camera_pose.h"

// A camera position the rig can make live. The rig's brain puts the real
// camera where the highest-priority enabled virtual camera stands. With
// Follow set it stands at Follow's position plus followOffset; with LookAt
// set it turns to face LookAt; otherwise its own transform is the pose.
class VirtualCamera : public Component {
public:
    int Priority = 10;
    Ref<Transform> Follow;
    Ref<Transform> LookAt;
    Vec3 followOffset{0.f};
    float fieldOfView = 60.f;
    float orthographicSize = 5.f;
    FIELDS(Priority, Follow, LookAt, followOffset, fieldOfView, orthographicSize)

    CameraPose Pose() const;
    // Rising number given each time it is enabled: among equal priorities the
    // most recently enabled camera wins.
    uint64_t activationOrder() const { return _activationOrder; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t _activationOrder = 0;
};
