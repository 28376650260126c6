/*
 * Runs a state machine over named parameters kept in one map as a type plus a float. The setters
 * go through Write and the getters through Find, which copies a declared default into the map on
 * first access, so both sides work on the same entry. Each Update advances the state time and then
 * calls Evaluate, which tests the transitions through Holds and changes state through Play. Const
 * methods fill in parameters and the starting state on demand, which is why those members are
 * mutable.
 */
#include "platform/render/animator.h"

#include <cmath>

#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

REGISTER_COMPONENT(Animator);

namespace {
const char* ParameterTypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}
}  // namespace

// Null means the name is neither stored nor declared. The result points into a std::map, so it
// stays valid while other parameters are added. Once an entry is stored, a later change to its
// declared default has no effect.
const Animator::Value* Animator::Find(const std::string& name) const {
    auto it = _values.find(name);
    if (it != _values.end()) return &it->second;
    // Declared parameters start at their default the first time they are read.
    for (const auto& p : parameters)
        if (p.name == name) {
            Value v{p.type, p.defaultValue};
            // Reduced to exactly 0 or 1, so a default of 0.5 reads the same in conditions as a
            // value set with SetBool(true).
            if (p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger)
                v.number = p.defaultValue != 0.f ? 1.f : 0.f;
            // Ints lose their fraction toward zero: 2.7 is stored as 2 and -2.7 as -2.
            if (p.type == AnimatorParameterType::Int) v.number = std::trunc(p.defaultValue);
            return &(_values[name] = v);
        }
    return nullptr;
}

Animator::Value* Animator::Write(const std::string& name, AnimatorParameterType type) {
    const Value* found = Find(name);
    if (!found) return &(_values[name] = Value{type, 0.f});
    if (found->type != type) {
        std::string owner = sceneObject() ? sceneObject()->name() : "?";
        Log::Warning("Animator on '" + owner + "': parameter '" + name + "' is a " + ParameterTypeName(found->type) +
                     ", not a " + ParameterTypeName(type) + "; left unchanged.");
        return nullptr;
    }
    // Find has already stored a declared parameter, so this returns that entry, default included,
    // and creates nothing.
    return &_values[name];
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Value* v = Write(name, AnimatorParameterType::Bool)) v->number = value ? 1.f : 0.f;
}
bool Animator::GetBool(const std::string& name) const {
    const Value* v = Find(name);
    return v && v->type == AnimatorParameterType::Bool && v->number != 0.f;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (Value* v = Write(name, AnimatorParameterType::Float)) v->number = value;
}
float Animator::GetFloat(const std::string& name) const {
    const Value* v = Find(name);
    return v && v->type == AnimatorParameterType::Float ? v->number : 0.f;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Value* v = Write(name, AnimatorParameterType::Int)) v->number = static_cast<float>(value);
}
int Animator::GetInteger(const std::string& name) const {
    const Value* v = Find(name);
    return v && v->type == AnimatorParameterType::Int ? static_cast<int>(v->number) : 0;
}
void Animator::SetTrigger(const std::string& name) {
    if (Value* v = Write(name, AnimatorParameterType::Trigger)) v->number = 1.f;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Value* v = Write(name, AnimatorParameterType::Trigger)) v->number = 0.f;
}
bool Animator::GetTrigger(const std::string& name) const {
    const Value* v = Find(name);
    return v && v->type == AnimatorParameterType::Trigger && v->number != 0.f;
}
bool Animator::HasParameter(const std::string& name) const { return Find(name) != nullptr; }

const std::string& Animator::currentStateName() const {
    // The default state is latched on the first read; changing defaultState afterwards does not
    // move the machine.
    if (!_stateChosen) {
        _state = defaultState;
        _stateChosen = true;
    }
    return _state;
}

void Animator::Play(const std::string& stateName) {
    _state = stateName;
    _stateChosen = true;
    _stateTime = 0.f;
}

// Compares the stored number whatever the parameter's type. An unknown parameter fails every mode,
// IfNot and NotEqual included.
bool Animator::Holds(const AnimatorCondition& c) const {
    const Value* v = Find(c.parameter);
    if (!v) return false;
    switch (c.mode) {
        case AnimatorConditionMode::If: return v->number != 0.f;
        case AnimatorConditionMode::IfNot: return v->number == 0.f;
        case AnimatorConditionMode::Greater: return v->number > c.threshold;
        case AnimatorConditionMode::Less: return v->number < c.threshold;
        case AnimatorConditionMode::Equals: return v->number == c.threshold;
        case AnimatorConditionMode::NotEqual: return v->number != c.threshold;
    }
    return false;
}

// The first matching transition in list order wins, so order sets priority. One without conditions
// passes on exit time alone.
void Animator::Evaluate() {
    const std::string& current = currentStateName();
    for (const auto& t : transitions) {
        if (!t.from.empty() && t.from != current) continue;
        if (_stateTime < t.exitTime) continue;
        bool ok = true;
        for (const auto& c : t.conditions) ok = ok && Holds(c);
        if (!ok) continue;
        // Triggers are cleared only after all conditions have held, so a transition that fails
        // leaves them set for a later one. A trigger named in two conditions is recorded once,
        // because the second pass finds it already 0.
        for (const auto& c : t.conditions) {
            auto it = _values.find(c.parameter);
            if (it != _values.end() && it->second.type == AnimatorParameterType::Trigger && it->second.number != 0.f) {
                it->second.number = 0.f;
                _consumed.push_back(c.parameter);
            }
        }
        // The reference current is bound to _state, which Play overwrites, so the search has to
        // end here. A transition back to the same state still restarts its time at 0.
        Play(t.to);
        return;
    }
}

void Animator::Update() {
    currentStateName();
    _stateTime += Time::deltaTime() * speed;
    Evaluate();
}
