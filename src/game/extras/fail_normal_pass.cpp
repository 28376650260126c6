/*
 * Takes a press on the fail panel's button to a request for the level to start again. Enabling
 * unlocks and connects the button, a press gives feedback, sends the request and locks, and
 * disabling disconnects it. Subclasses replace only the request.
 */
#include "game/extras/fail_normal_pass.h"

#include "game/core/danfel_event_handler.h"
#include "game/extras/haptic.h"
#include "game/extras/panel_loop.h"
#include "game/extras/sound.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

REGISTER_COMPONENT(FailNormalPass);

using DF::Handlers::DanfelEventHandler;

void FailNormalPass::OnEnable() {
    if (!restartButton) return;
    // The last press left the button locked, so each showing has to unlock it.
    restartButton->SetInteractable(true);
    restartButton->onClick.AddListener(this, &FailNormalPass::RestartGame);
}

void FailNormalPass::OnDisable() {
    if (restartButton) restartButton->onClick.RemoveListener(this, &FailNormalPass::RestartGame);
}

void FailNormalPass::RunExtension() {
    if (restartButton) restartButton->sceneObject()->SetActive(true);
}

void FailNormalPass::RestartGame() {
    DanfelHub::Haptic::Selection();
    DanfelHub::Sound::PlayButtonSound();
    RequestRestart();
    if (restartButton) restartButton->SetInteractable(false);
}

void FailNormalPass::RequestRestart() {
    if (PanelUsesTransition(*this)) {
        DanfelEventHandler::OnShowTransition.Raise(true);
        // The restart event waits out kTransitionTime, so the level changes 3 seconds after the
        // transition was asked to show.
        Invoke(&FailNormalPass::TransitionTrigger, kTransitionTime);
    } else {
        // A failed level keeps its number, so loading "next" replays it.
        DanfelEventHandler::OnClickedNextLevelButton.Raise();
    }
}

void FailNormalPass::TransitionTrigger() { DanfelEventHandler::OnClickedRestartLevelButton.Raise(); }
