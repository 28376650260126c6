/*
 * Ties one button's press to the start of the level. The listener is added on enable and removed
 * on disable, so switching the component off and on does not stack up a second call per press.
 */
#include "game/boot/placeholder_start_button.h"

#include "game/core/central.h"
#include "game/core/danfel_analytic_sender.h"
#include "game/extras/haptic.h"
#include "game/extras/sound.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

REGISTER_COMPONENT(PlaceholderStartButton);

void PlaceholderStartButton::OnEnable() {
    if (startButton) startButton->onClick.AddListener(this, &PlaceholderStartButton::OnClickStartButton);
}

void PlaceholderStartButton::OnDisable() {
    if (startButton) startButton->onClick.RemoveListener(this, &PlaceholderStartButton::OnClickStartButton);
}

// Without a startButton nothing subscribes, but a direct call still reports and announces the
// start.
void PlaceholderStartButton::OnClickStartButton() {
    DanfelHub::Haptic::Selection();
    DanfelHub::Sound::PlayButtonSound();
    // The start is reported before it is announced, as a level's start button does.
    DF::Handlers::DanfelAnalyticSender::SendStartEvent();
    DanfelHub::Central::OnGameStartedHandler.Raise();
    if (startButton) startButton->sceneObject()->SetActive(false);
}
