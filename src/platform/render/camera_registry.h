#pragma once
#include <vector>

#include "platform/loop/engine.h"
#include "platform/loop/engine_module.h"
#include "platform/util/indexed_list.h"

class Camera;

// The enabled cameras, so finding the main camera never searches the whole
// scene. Cameras enter on enable and leave on disable by a stored index.
class CameraRegistry : public EngineModule {
public:
    static CameraRegistry& Current() { return Engine::Current().Module<CameraRegistry>(); }
    static CameraRegistry* Find() {
        Engine* e = Engine::CurrentOrNull();
        return e ? e->FindModule<CameraRegistry>() : nullptr;
    }

    // In no particular order; callers sort by what they need.
    const std::vector<Camera*>& cameras() const { return _cameras.items(); }
    void Add(Camera* c);
    void Remove(Camera* c);

    void Shutdown() override;

private:
    IndexedList<Camera> _cameras;
};
