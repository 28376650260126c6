#pragma once
#include <optional>
#include <vector>

#include "game/level/camera_data.h"
#include "game/shared/camera_type.h"
#include "game/util/singleton.h"
#include "platform/object/object.h"
#include "platform/render/camera_blend.h"
#include "platform/render/camera_brain.h"

// Chooses which of the scene's virtual cameras is live and how the camera
// rig blends to it. Several cameras may share a stage; all of them go live.
class CameraManager : public Singleton<CameraManager> {
public:
    // Priority of the cameras of the chosen stage; every other camera gets 0.
    static constexpr int kLivePriority = 10;

    std::vector<CameraData> _cameras;
    CameraType _sceneCamera = CameraType::CharacterCamera;
    Ref<CameraBrain> _cameraBrain;
    FIELDS(_cameras, _sceneCamera)

    void Awake() override;

    void SwitchToCamera(CameraType cameraType);
    // The scene's own stage; for binding in the scene.
    void SwitchToCamera();
    // Sets the blend of the next switch (a switch under way keeps its own).
    void SetCameraEase(CameraBlendStyle style, float time);

    // Cameras that come and go with their map (its next-level overview): an
    // added camera takes the priority its stage has now.
    void AddCamera(VirtualCamera* camera, CameraType cameraType);
    void RemoveCamera(VirtualCamera* camera);

private:
    std::optional<CameraType> _liveType;  // the stage of the last switch
};
