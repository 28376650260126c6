#include "game/level/operation_manager.h"

#include <string>

#include "game/level/game_manager.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"

REGISTER_COMPONENT(OperationManager);

void OperationManager::OnEnable() {
    GameManager::OnStartGame.Add(this, &OperationManager::StartOperations);
    Operation::OnFinishedOperation.Add(this, &OperationManager::NextOperation);
}

void OperationManager::OnDisable() {
    GameManager::OnStartGame.Remove(this, &OperationManager::StartOperations);
    Operation::OnFinishedOperation.Remove(this, &OperationManager::NextOperation);
}

void OperationManager::StartOperations() {
    // An empty or broken list would leave the level without any step; say so
    // instead of indexing into nothing.
    if (_operations.empty() || !_operations[0]) {
        Log::Error("OperationManager has no first operation to start");
        return;
    }
    _currentOperation = _operations[0];
    _currentOperation->OnEnter();
}

void OperationManager::NextOperation() {
    if (!_currentOperation) {
        Log::Error("OperationManager got a finished operation while none is running");
        return;
    }
    _currentOperation->OnExit();
    // Position of the current step; a step missing from the list counts as
    // "before the first", as a plain index search gives.
    int i = -1;
    for (int k = 0; k < OperationCount(); ++k) {
        if (_operations[k].get() == _currentOperation.get()) {
            i = k;
            break;
        }
    }
    if (i + 1 < OperationCount()) {
        if (!_operations[i + 1]) {
            Log::Error("OperationManager's operation " + std::to_string(i + 1) + " is missing");
            return;
        }
        _currentOperation = _operations[i + 1];
        _currentOperation->OnEnter();
    } else {
        OnFinishedOperations.Raise();
    }
}

void OperationManager::Update() {
    if (_currentOperation) _currentOperation->OperationUpdate();
}
