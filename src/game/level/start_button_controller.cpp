/*
 * Turns a click on this object's Button into the start of the run. Awake binds StartGame to the
 * click and OnDestroy unbinds it; without a Button, Awake logs an error and binds nothing.
 */
#include "game/level/start_button_controller.h"

#include "game/core/central.h"
#include "game/core/danfel_analytic_sender.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/ui/button.h"

REGISTER_COMPONENT(StartButtonController);

void StartButtonController::Awake() {
    auto* button = GetComponent<Button>();
    if (!button) {
        // Nothing else would ever start the level from this object.
        Log::Error("StartButtonController on '" + sceneObject()->name() + "' has no Button to start the level from");
        return;
    }
    button->onClick.AddListener(this, &StartButtonController::StartGame);
}

void StartButtonController::OnDestroy() {
    if (auto* button = GetComponent<Button>()) button->onClick.RemoveListener(this, &StartButtonController::StartGame);
}

void StartButtonController::StartGame() {
    // Sent before the handler is raised, so the start is reported ahead of whatever the listeners
    // do.
    DF::Handlers::DanfelAnalyticSender::SendStartEvent();
    DanfelHub::Central::OnGameStartedHandler.Raise();
}
