#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/loop/routine.h"
#include "platform/object/object.h"
#include "platform/object/reflection.h"

class SceneObject;
class Transform;
class Collider;
struct Collision;
struct ComponentIndexBucket;

// A behaviour attached to a scene object. The engine calls its lifecycle:
// Awake (once, when first active), OnEnable, Start (before its first
// Update), FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy, and the
// physics callbacks. Components are default-constructible and do no work in
// the constructor.
class Component : public Object {
public:
    ~Component() override;

    SceneObject* sceneObject() const { return _owner; }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return _state.running; }

    // The registered type name (or the C++ name for unregistered types).
    std::string TypeName() const;

    // Reflection: FIELDS(...) overrides this.
    virtual void VisitFields(FieldVisitor&) {}

    template <class T>
    T* GetComponent() const;

    // Routines owned by this component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;

    // Delayed calls of a member function by name; cancelled by the same name.
    template <class T>
    void Invoke(void (T::*method)(), float delay) {
        InvokeImpl(MethodKey(method), [self = static_cast<T*>(this), method] { (self->*method)(); }, delay, -1.f);
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float delay, float rate) {
        InvokeImpl(MethodKey(method), [self = static_cast<T*>(this), method] { (self->*method)(); }, delay, rate);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) { CancelInvokeImpl(MethodKey(method)); }
    void CancelInvoke();
    template <class T>
    bool IsInvoking(void (T::*method)()) const { return IsInvokingImpl(MethodKey(method)); }

    // Lifecycle hooks; public so the engine's modules can deliver them.
    // The three per-frame ones, left as they are here, tell the engine the
    // component has none of its own, and it is called for them no more: a
    // scene of hundreds of tape nodes then costs nothing a pass. So an
    // override never calls Component's own (there is nothing in it to call).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnCollisionStay(const Collision&) {}

    // The per-frame hooks the engine calls in passes of their own.
    enum class Pass { FixedUpdate, Update, LateUpdate, Count };
    static constexpr size_t kPasses = static_cast<size_t>(Pass::Count);

    // Engine bookkeeping.
    struct State {
        bool awoken = false;
        bool running = false;  // OnEnable called, OnDisable not yet
        bool started = false;
        bool destroyRequested = false;
        // Per pass: found to have no hook of its own (never listed again),
        // and its place in the engine's list of that pass while running.
        bool lacks[kPasses] = {};
        size_t passIndex[kPasses] = {};
        // Its list and place in the engine's index of components by type, while attached.
        ComponentIndexBucket* indexBucket = nullptr;
        size_t indexSlot = 0;
    };
    const State& state() const { return _state; }
    std::unique_ptr<Component> (*Factory() const)() { return _factory; }
    const char* CppName() const { return _cppName; }

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Engine;
    friend class ComponentIndex;

    template <class M>
    static std::string MethodKey(M method) {
        std::string key(sizeof(M), '\0');
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    void InvokeImpl(std::string key, std::function<void()> call, float delay, float rate);
    void CancelInvokeImpl(const std::string& key);
    bool IsInvokingImpl(const std::string& key) const;

    SceneObject* _owner = nullptr;
    std::unique_ptr<Component> (*_factory)() = nullptr;
    const char* _cppName = "";
    bool _enabled = true;
    State _state;
};
