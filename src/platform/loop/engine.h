#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/loop/engine_module.h"
#include "platform/loop/routine.h"
#include "platform/loop/time.h"
#include "platform/object/component.h"
#include "platform/object/component_index.h"
#include "platform/object/life_token.h"

class Component;
class Object;
class SceneObject;
class SceneManager;
class Transform;

// Owns the world and runs the frame in this order: input, fixed steps
// (FixedUpdate, physics, trigger/contact callbacks, routines waiting for the
// physics step), Start, Update, routines, delayed calls, tweens, LateUpdate,
// camera rig, render, end of frame (routines waiting for it, deferred
// destroys, scene loads).
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    // One frame of dt seconds of real time (capped to maximumDeltaTime).
    void Step(float dt);
    void RunFrames(int frames, float dt = 1.f / 60.f);
    void RunSeconds(float seconds, float dt = 1.f / 60.f);

    Clock& clock() { return _clock; }
    SceneManager& scenes() { return *_scenes; }

    template <class M>
    M& Module() {
        if (M* found = FindModule<M>()) return *found;
        auto m = std::make_unique<M>();
        M* raw = m.get();
        _moduleIndex[typeid(M)] = raw;
        _modules.push_back(std::move(m));
        return *raw;
    }
    template <class M>
    M* FindModule() const {
        // Asked for many times a frame (by every collider enabled or gone,
        // every search of the scene): the answer is kept per module type for
        // the engine that gave it last, so most asks hash no type name.
        ModuleCache& cache = CachedModule<M>();
        if (cache.engine == _serial) return static_cast<M*>(cache.module);
        auto it = _moduleIndex.find(typeid(M));
        if (it == _moduleIndex.end()) return nullptr;
        cache = {_serial, it->second};
        return static_cast<M*>(it->second);
    }

    // Objects.
    SceneObject* CreateObject(std::string name, Transform* parent);
    // Every attached component by type (searches by kind read it).
    ComponentIndex& components() { return _components; }
    void Destroy(Object* target, float delay = 0.f);
    // Every live object, in creation order (find-by-type relies on it).
    const std::vector<SceneObject*>& objects() {
        CompactObjects();
        return _objectList;
    }
    void DestroyNow(SceneObject* object);  // immediate; for scene unloads and shutdown

    // Routines.
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutines(Component* owner);
    bool IsRoutineRunning(RoutineHandle handle) const;
    size_t runningRoutineCount() const;

    // Delayed calls.
    void AddDelayedCall(Component* owner, std::string key, std::function<void()> call, float delay, float rate);
    void CancelDelayedCalls(Component* owner, const std::string* key);
    bool HasDelayedCall(const Component* owner, const std::string& key) const;

    // Lifecycle bookkeeping used by SceneObject and Component. Enabling marks
    // the component running, calls OnEnable and queues its Start the first
    // time; disabling unmarks it and calls OnDisable. Either does nothing
    // when the component already is in that state.
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    // Awake and OnEnable calls in progress (nested when they create objects).
    // A component found to have no hook of its own for the pass leaves it.
    void DropFromPass(Component* c, Component::Pass pass);
    void BeginWaking() { ++_waking; }
    void EndWaking() { --_waking; }
    bool waking() const { return _waking > 0; }

    bool insideFrame() const { return _insideFrame; }

private:
    // A module once made stays until its engine goes, so a found one can be
    // kept; engines are told apart by a serial never reused, not by address.
    struct ModuleCache {
        uint64_t engine = 0;
        EngineModule* module = nullptr;
    };
    template <class M>
    static ModuleCache& CachedModule() {
        static ModuleCache cache;
        return cache;
    }

    struct Task;
    struct DelayedCall;
    struct PendingDestroy {
        SceneObject* object;   // one of the two, or neither (an asset: nothing to do)
        Component* component;
        LifeToken life;
        double when;
    };

    void ForEachModule(const std::function<void(EngineModule&)>& hook);
    void RunStarts();
    void RunPass(Component::Pass pass, void (Component::*hook)());
    void ResumeRoutines(RoutineWait kind);
    void RunDelayedCalls();
    void SweepTasks();
    void FlushDestroys();
    void Compact();
    void CompactObjects();
    void ValidateLists() const;
    void DestroyComponentNow(Component* c);
    void ReleaseObject(SceneObject* object);

    const uint64_t _serial;
    Clock _clock;
    std::unique_ptr<SceneManager> _scenes;
    std::vector<std::unique_ptr<EngineModule>> _modules;
    std::unordered_map<std::type_index, EngineModule*> _moduleIndex;

    // Outlives the objects, whose components leave it as they go.
    ComponentIndex _components;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<SceneObject*> _objectList;  // parallel to _objects; released ones are null until compacted
    bool _objectsDirty = false;
    size_t _firstHole = SIZE_MAX;  // the lowest released place since the last compaction
    uint64_t _nextObjectSerial = 1;
    // Per pass, the enabled components on active objects that may have that
    // hook, in enable order.
    std::vector<Component*> _passes[Component::kPasses];
    bool _passesDirty = false;
    std::vector<Component*> _startQueue;
    std::vector<PendingDestroy> _destroys;

    std::vector<std::unique_ptr<Task>> _tasks;
    uint64_t _nextRoutineId = 1;
    Task* _runningTask = nullptr;
    std::vector<std::unique_ptr<DelayedCall>> _delayed;

    double _accumulator = 0;
    bool _insideFrame = false;
    int _waking = 0;
    Engine* _previous = nullptr;
};
