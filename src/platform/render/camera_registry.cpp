/*
 * Keeps the camera list, handing it the address of each camera's own stored index.
 */
#include "platform/render/camera_registry.h"

#include "platform/render/camera.h"

void CameraRegistry::Add(Camera* c) { _cameras.Add(c, &c->_registryIndex); }

void CameraRegistry::Remove(Camera* c) { _cameras.Remove(c, &c->_registryIndex); }

void CameraRegistry::Shutdown() { _cameras.Clear(); }
