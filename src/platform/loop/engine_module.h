#pragma once

// A facility that takes part in the frame (physics, tweens, camera rig,
// input, rendering). Modules are created on first use by Engine::Module<T>()
// and run in the order they were created within each phase.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void Input() {}
    virtual void PhysicsStep(float /*dt*/) {}
    virtual void Tweens() {}
    virtual void CameraRig() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
    // Before objects of unloaded scenes are destroyed; and at engine shutdown.
    virtual void Shutdown() {}
};
