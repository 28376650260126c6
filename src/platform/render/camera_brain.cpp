/*
 * Follows the rig's highest-priority virtual camera and writes its pose to this object's transform
 * and, if present, its Camera. UpdateRig detects a change of live camera, captures the starting
 * pose and time, and then mixes that fixed start with the live camera's current pose until the
 * blend time is over.
 */
#include "platform/render/camera_brain.h"

#include "platform/loop/engine.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/camera_rig_module.h"

REGISTER_COMPONENT(CameraBrain);

void CameraBrain::OnEnable() { Engine::Current().Module<CameraRigModule>().Register(this); }

void CameraBrain::OnDisable() {
    if (auto* rig = Engine::Current().FindModule<CameraRigModule>()) rig->Unregister(this);
}

double CameraBrain::Now() const {
    const Clock& clock = Engine::Current().clock();
    return ignoreTimeScale ? clock.unscaledTime : clock.time;
}

float CameraBrain::blendElapsed() const { return _blending ? static_cast<float>(Now() - _blendStart) : 0.f; }

CameraPose CameraBrain::OutputPose() const {
    CameraPose pose;
    pose.position = transform().position();
    pose.rotation = transform().rotation();
    if (auto* cam = GetComponent<Camera>()) {
        pose.fieldOfView = cam->fieldOfView;
        pose.orthographicSize = cam->orthographicSize;
    } else if (_live) {
        pose.fieldOfView = _live->fieldOfView;
        pose.orthographicSize = _live->orthographicSize;
    }
    return pose;
}

void CameraBrain::Apply(const CameraPose& pose) {
    transform().SetPositionAndRotation(pose.position, pose.rotation);
    if (auto* cam = GetComponent<Camera>()) {
        cam->fieldOfView = pose.fieldOfView;
        cam->orthographicSize = pose.orthographicSize;
    }
}

void CameraBrain::UpdateRig() {
    auto* rig = Engine::Current().FindModule<CameraRigModule>();
    VirtualCamera* best = rig ? rig->HighestPriority() : nullptr;
    if (best != _live.get()) {
        if (!best) {
            // Nothing to look through: the camera stays where it was.
            _live.Reset();
            _blending = false;
            return;
        }
        // _hadLive stays true after the live camera is lost, so the next one found blends in from
        // where the view was left.
        bool blend = _hadLive && !defaultBlend.IsCut();
        if (blend) {
            // Copy the blend: changing the default later must not bend this one.
            _from = OutputPose();
            _blend = defaultBlend;
            _blendStart = Now();
        }
        _blending = blend;
        _live = best;
        _hadLive = true;
    }
    if (!_live) return;
    // Read anew on every call, so a blend keeps heading for a moving target.
    CameraPose target = _live->Pose();
    if (_blending) {
        float elapsed = static_cast<float>(Now() - _blendStart);
        if (elapsed >= _blend.time) _blending = false;
        else target = CameraPose::Lerp(_from, target, _blend.Weight(elapsed));
    }
    Apply(target);
}
