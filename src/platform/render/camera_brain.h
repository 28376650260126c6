#pragma once
#include "platform/object/component.h"
#include "platform/render/camera_blend.h"
#include "platform/render/camera_pose.h"
#include "platform/render/virtual_camera.h"

// Sits on the real camera and drives it from the virtual cameras: the
// highest-priority enabled one is live, and a change of live camera blends
// from where the camera stood with the default blend as it was when the
// change began (a later change of the default affects the next switch
// only). Runs after LateUpdate, on game time unless told to ignore the
// time scale. The first live camera is taken at once.
class CameraBrain : public Component {
public:
    CameraBlend defaultBlend;
    bool ignoreTimeScale = false;
    FIELDS(defaultBlend, ignoreTimeScale)

    VirtualCamera* ActiveVirtualCamera() const { return _live.get(); }
    bool IsBlending() const { return _blending; }
    // The blend under way, as it was taken when it began.
    const CameraBlend& activeBlend() const { return _blend; }
    float blendElapsed() const;

    // Called by the camera rig once a frame.
    void UpdateRig();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    double Now() const;
    CameraPose OutputPose() const;
    void Apply(const CameraPose& pose);

    Ref<VirtualCamera> _live;
    bool _hadLive = false;
    bool _blending = false;
    CameraBlend _blend;
    CameraPose _from;
    double _blendStart = 0;
};
