/*
 * Works out the pose a virtual camera asks for and tells the rig module when the camera comes and
 * goes.
 */
#include "platform/render/virtual_camera.h"

#include "platform/loop/engine.h"
#include "platform/object/component_registry.h"
#include "platform/render/camera_rig_module.h"

REGISTER_COMPONENT(VirtualCamera);

CameraPose VirtualCamera::Pose() const {
    CameraPose pose;
    pose.position = Follow ? Follow->position() + followOffset : transform().position();
    pose.rotation = transform().rotation();
    if (LookAt) {
        Vec3 to = LookAt->position() - pose.position;
        // The squared length is tested, so a target within 1e-6 units gives no usable direction
        // and the transform's own rotation stays.
        if (glm::dot(to, to) > 1e-12f) pose.rotation = math::LookRotation(to);
    }
    pose.fieldOfView = fieldOfView;
    pose.orthographicSize = orthographicSize;
    return pose;
}

void VirtualCamera::OnEnable() { _activationOrder = Engine::Current().Module<CameraRigModule>().Register(this); }

void VirtualCamera::OnDisable() {
    if (auto* rig = Engine::Current().FindModule<CameraRigModule>()) rig->Unregister(this);
}
