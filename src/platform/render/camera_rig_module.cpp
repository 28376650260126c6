/*
 * Holds the lists of virtual cameras, brains and indicators and runs them once per CameraRig call.
 * Brains go first, each asking HighestPriority for its camera, so that indicators refresh against
 * the placement they leave behind.
 */
#include "platform/render/camera_rig_module.h"

#include <algorithm>

#include "platform/render/camera_brain.h"
#include "platform/render/target_indicator.h"
#include "platform/render/virtual_camera.h"

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void RemoveAll(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

uint64_t CameraRigModule::Register(VirtualCamera* camera) {
    AddOnce(_cameras, camera);
    // Rises even if the camera was already listed, so the newest registration gets the highest
    // number and wins ties in HighestPriority.
    return ++_activations;
}
void CameraRigModule::Unregister(VirtualCamera* camera) { RemoveAll(_cameras, camera); }
void CameraRigModule::Register(CameraBrain* brain) { AddOnce(_brains, brain); }
void CameraRigModule::Unregister(CameraBrain* brain) { RemoveAll(_brains, brain); }
void CameraRigModule::Register(TargetIndicator* indicator) { AddOnce(_indicators, indicator); }
void CameraRigModule::Unregister(TargetIndicator* indicator) { RemoveAll(_indicators, indicator); }

VirtualCamera* CameraRigModule::HighestPriority() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : _cameras) {
        if (!best || c->Priority > best->Priority ||
            (c->Priority == best->Priority && c->activationOrder() > best->activationOrder()))
            best = c;
    }
    return best;
}

// Each copied entry is checked against the real list before use, which skips those unregistered
// during the pass. Brains registered meanwhile wait for the next call.
void CameraRigModule::CameraRig() {
    // Copies: a brain or indicator may be disabled by what it touches.
    auto brains = _brains;
    for (CameraBrain* b : brains)
        if (std::find(_brains.begin(), _brains.end(), b) != _brains.end()) b->UpdateRig();
    auto indicators = _indicators;
    for (TargetIndicator* t : indicators)
        if (std::find(_indicators.begin(), _indicators.end(), t) != _indicators.end()) t->Refresh();
}
