/*
 * Passes a component's requests for routines, delayed calls and enabling to the current engine,
 * naming the component as their owner. The base per-frame hooks act as a signal: when a pass
 * reaches one, the class has no override, so the component asks to be dropped from that pass.
 */
#include "platform/object/component.h"

#include "platform/loop/engine.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

#include "platform/object/component_index.h"

// Leaving its object's list (destroyed alone or with its object) takes it out of the index.
Component::~Component() { ComponentIndex::Remove(this); }

Transform& Component::transform() const { return _owner->transform(); }

namespace {
void DropFromPass(Component* c, Component::Pass pass) {
    // With no current engine there is no pass list to leave, so the hook does nothing.
    if (Engine* engine = Engine::CurrentOrNull()) engine->DropFromPass(c, pass);
}
}  // namespace

void Component::FixedUpdate() { DropFromPass(this, Pass::FixedUpdate); }
void Component::Update() { DropFromPass(this, Pass::Update); }
void Component::LateUpdate() { DropFromPass(this, Pass::LateUpdate); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Here only the flag changes: a detached, inactive or dying component gets no enable or
    // disable call from the engine.
    if (!_owner || !_owner->activeInHierarchy() || _state.destroyRequested) return;
    Engine& engine = Engine::Current();
    // Disabling a component leaves its routines running; deactivating its object does not.
    if (enabled) engine.EnableComponent(this);
    else engine.DisableComponent(this);
}

std::string Component::TypeName() const {
    if (const char* name = ComponentRegistry::NameOf(_factory)) return name;
    return _cppName;
}

RoutineHandle Component::StartRoutine(Routine routine) { return Engine::Current().StartRoutine(this, std::move(routine)); }

void Component::StopRoutine(RoutineHandle& handle) {
    if (handle) Engine::Current().StopRoutine(handle);
    // Zeroed even if the routine had already ended, so stopping twice through the same handle is
    // harmless.
    handle = {};
}

void Component::StopAllRoutines() { Engine::Current().StopRoutines(this); }

bool Component::IsRunning(RoutineHandle handle) const { return handle && Engine::Current().IsRoutineRunning(handle); }

// The key holds the raw bytes of a member pointer, possibly with zeros among them, so it must be
// compared by length, not as a C string. A rate of -1 comes from the one-shot Invoke.
void Component::InvokeImpl(std::string key, std::function<void()> call, float delay, float rate) {
    Engine::Current().AddDelayedCall(this, std::move(key), std::move(call), delay, rate);
}

void Component::CancelInvokeImpl(const std::string& key) { Engine::Current().CancelDelayedCalls(this, &key); }

void Component::CancelInvoke() { Engine::Current().CancelDelayedCalls(this, nullptr); }

bool Component::IsInvokingImpl(const std::string& key) const { return Engine::Current().HasDelayedCall(this, key); }
