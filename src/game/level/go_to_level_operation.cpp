/*
 * Chains its stages through callbacks: close the cover, swap the store for the island and open the
 * cover, let the marker fly, then close the cover again and exit. Each callback holds a Ref to the
 * step and tests it before going on. If the cover or the marker controller is missing, the stage
 * calls its continuation itself, so the step still reaches Exit().
 */
#include "game/level/go_to_level_operation.h"

#include <functional>

#include "game/level/transitions_controller.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"

REGISTER_COMPONENT(GoToLevelOperation);

namespace {

// Without a screen cover the step still has to move on, only uncovered.
TransitionsController* Transitions() {
    TransitionsController* transitions = TransitionsController::Instance();
    if (!transitions) Log::Error("GoToLevelOperation found no TransitionsController; the screen is not covered");
    return transitions;
}

}  // namespace

void GoToLevelOperation::OnEnter() {
    Ref<GoToLevelOperation> self(this);
    auto next = [self] {
        if (self) self->OnClosedScreen();
    };
    // Without a cover next() runs inside this call, so the marker stage can begin before OnEnter
    // returns.
    if (auto* transitions = Transitions())
        transitions->CloseScreen(next);
    else
        next();
}

void GoToLevelOperation::OnClosedScreen() {
    if (_store) _store->SetActive(false);
    if (_island) _island->SetActive(true);
    Ref<GoToLevelOperation> self(this);
    auto next = [self] {
        if (self) self->OnOpenedScreen();
    };
    if (auto* transitions = Transitions())
        transitions->OpenScreen(next, kOpenDelay);
    else
        next();
}

void GoToLevelOperation::OnOpenedScreen() {
    Ref<GoToLevelOperation> self(this);
    auto next = [self] {
        if (self) self->OnGoneLocation();
    };
    if (!_markerController) {
        Log::Error("GoToLevelOperation has no MarkerController; the marker does not fly");
        next();
        return;
    }
    _markerController->GoToNextLocation(next);
}

void GoToLevelOperation::OnGoneLocation() {
    Ref<GoToLevelOperation> self(this);
    auto exit = [self] {
        if (self) self->Exit();
    };
    if (auto* transitions = Transitions())
        transitions->CloseScreen(exit);
    else
        exit();
}

// Exit() is called only after the second cover has closed, so the island disappears unseen.
void GoToLevelOperation::OnExit() {
    if (_island) _island->SetActive(false);
}
