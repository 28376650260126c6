#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/object/component.h"

enum class AnimatorParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

// A parameter declared by the controller, with its starting value.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.f;  // bools and triggers: non-zero is set
    RECORD_FIELDS(name, type, defaultValue)
};

enum class AnimatorConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.f;
    RECORD_FIELDS(parameter, mode, threshold)
};

// From state `from` ("" = any state) to `to` when every condition holds and
// at least `exitTime` seconds have passed in the current state. Triggers in
// the conditions are consumed when it is taken.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float exitTime = 0.f;
    RECORD_FIELDS(from, to, conditions, exitTime)
};

// An animation controller's logic: named parameters and a small state
// machine over state names; the backend poses models from the current state.
// Setting a parameter the controller does not declare adds it with that
// type; setting one as the wrong type is a logged warning and changes
// nothing. A trigger stays set until a transition consumes it or it is reset.
class Animator : public Component {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;
    float speed = 1.f;
    FIELDS(parameters, transitions, defaultState, speed)

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;  // set and not yet consumed
    bool HasParameter(const std::string& name) const;

    // Jumps to a state by name.
    void Play(const std::string& stateName);
    const std::string& currentStateName() const;
    bool IsInState(const std::string& name) const { return currentStateName() == name; }
    float stateTime() const { return _stateTime; }  // seconds in the current state, times speed

    // Triggers consumed by transitions, oldest first.
    const std::vector<std::string>& consumedTriggers() const { return _consumed; }

    // Takes at most one transition; the frame calls it after advancing the state time.
    void Evaluate();

protected:
    void Update() override;

private:
    struct Value {
        AnimatorParameterType type = AnimatorParameterType::Float;
        float number = 0.f;  // floats, ints, and 0/1 for bools and triggers
    };
    const Value* Find(const std::string& name) const;
    Value* Write(const std::string& name, AnimatorParameterType type);
    bool Holds(const AnimatorCondition& c) const;

    mutable std::map<std::string, Value> _values;
    mutable bool _stateChosen = false;
    mutable std::string _state;
    float _stateTime = 0.f;
    std::vector<std::string> _consumed;
};
