#pragma once
#include <vector>

#include "game/level/operation.h"
#include "platform/loop/event.h"
#include "platform/object/component.h"
#include "platform/object/object.h"

// Enters the level's steps one after another, in the order of its list,
// and announces when the last one has finished.
class OperationManager : public Component {
public:
    // The last step has finished.
    static inline Event<> OnFinishedOperations;

    std::vector<Ref<Operation>> _operations;  // each step once, in run order
    Ref<Operation> _currentOperation;         // keeps the last step after the run
    FIELDS(_operations, _currentOperation)

    int OperationCount() const { return static_cast<int>(_operations.size()); }
    Operation* CurrentOperation() const { return _currentOperation.get(); }

    // A new run always starts again from the first step.
    void StartOperations();
    void NextOperation();

    void Update() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
