#pragma once
#include <cstdint>
#include <vector>

#include "platform/loop/engine_module.h"

class CameraBrain;
class TargetIndicator;
class VirtualCamera;

// The camera rig of the current engine: knows the enabled virtual cameras,
// brains and target indicators, and after LateUpdate moves each brain's
// camera and then refreshes the indicators from the final camera placement.
class CameraRigModule : public EngineModule {
public:
    // Returns the camera's activation number (rising).
    uint64_t Register(VirtualCamera* camera);
    void Unregister(VirtualCamera* camera);
    void Register(CameraBrain* brain);
    void Unregister(CameraBrain* brain);
    void Register(TargetIndicator* indicator);
    void Unregister(TargetIndicator* indicator);

    // Highest Priority wins; among equals the most recently enabled.
    VirtualCamera* HighestPriority() const;
    const std::vector<VirtualCamera*>& virtualCameras() const { return _cameras; }
    // The enabled target indicators, in the order they were enabled.
    const std::vector<TargetIndicator*>& indicators() const { return _indicators; }

    void CameraRig() override;

private:
    std::vector<VirtualCamera*> _cameras;
    std::vector<CameraBrain*> _brains;
    std::vector<TargetIndicator*> _indicators;
    uint64_t _activations = 0;
};
