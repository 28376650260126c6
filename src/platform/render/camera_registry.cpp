#include "platform/render/camera_registry.h"

#include "platform/render/camera.h"

void CameraRegistry::Add(Camera* c) {
    if (c->_registryIndex < _cameras.size() && _cameras[c->_registryIndex] == c) return;
    c->_registryIndex = _cameras.size();
    _cameras.push_back(c);
}

void CameraRegistry::Remove(Camera* c) {
    const size_t at = c->_registryIndex;
    if (at >= _cameras.size() || _cameras[at] != c) return;
    _cameras[at] = _cameras.back();
    _cameras[at]->_registryIndex = at;
    _cameras.pop_back();
    c->_registryIndex = static_cast<size_t>(-1);
}

void CameraRegistry::Shutdown() {
    for (Camera* c : _cameras) c->_registryIndex = static_cast<size_t>(-1);
    _cameras.clear();
}
