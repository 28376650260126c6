/*
 * Turns a press of the next-level button into a next-level request, with up to two waits on the
 * way. OnClickNextLevelButton raises the coin update and, if a level-complete show is subscribed,
 * gives it time to play. OnClickAfterButtonDelay then takes one of two routes: through the
 * transition, where the request follows after kTransitionTime, or directly, where the menu change
 * is raised just before it.
 */
#include "game/extras/win_panel_manuel_pass.h"

#include "game/core/danfel_event_handler.h"
#include "game/core/ui_loop.h"
#include "game/extras/haptic.h"
#include "game/extras/level_complete_show.h"
#include "game/extras/panel_loop.h"
#include "game/extras/sound.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

REGISTER_COMPONENT(WinPanelManuelPass);

using DF::Handlers::DanfelEventHandler;

// A press leaves the buttons locked, so they must be made pressable again for the next showing.
void WinPanelManuelPass::OnEnable() {
    if (nextButton) {
        nextButton->SetInteractable(true);
        nextButton->onClick.AddListener(this, &WinPanelManuelPass::OnClickNextLevelButton);
    }
    if (rwNextButton) {
        rwNextButton->SetInteractable(true);
        rwNextButton->onClick.AddListener(this, &WinPanelManuelPass::OnClickRewardedButton);
    }
}

void WinPanelManuelPass::OnDisable() {
    if (nextButton) nextButton->onClick.RemoveListener(this, &WinPanelManuelPass::OnClickNextLevelButton);
    if (rwNextButton) rwNextButton->onClick.RemoveListener(this, &WinPanelManuelPass::OnClickRewardedButton);
}

void WinPanelManuelPass::RunExtension() {
    // The rewarded button's visibility is the scene's choice.
    if (nextButton) nextButton->sceneObject()->SetActive(true);
}

void WinPanelManuelPass::OnClickNextLevelButton() {
    DanfelHub::Haptic::Selection();
    DanfelHub::Sound::PlayButtonSound();
    DanfelEventHandler::OnUpdateCoinText.Raise();
    // A subscriber means a level-complete show is on screen: let it play.
    if (!LevelCompleteShow::OnLevelCompleteAnimation.Empty()) {
        LevelCompleteShow::OnLevelCompleteAnimation.Raise();
        // With both a show and a transition, the request goes out 1.3 + 2.5 = 3.8 seconds after
        // the press; with neither, it is raised before the click handler returns.
        Invoke(&WinPanelManuelPass::OnClickAfterButtonDelay, kLevelCompleteShowTime);
    } else {
        OnClickAfterButtonDelay();
    }
    LockButtons();
}

void WinPanelManuelPass::OnClickAfterButtonDelay() {
    if (PanelUsesTransition(*this)) {
        // The loop steps the menu ring once the next level has loaded.
        DanfelEventHandler::OnShowTransition.Raise(true);
        Invoke(&WinPanelManuelPass::TransitionTrigger, kTransitionTime);
    } else {
        DF::Loader::UI_Loop::OnChangeUI.Raise(true);
        DanfelEventHandler::OnClickedNextLevelButton.Raise();
    }
}

void WinPanelManuelPass::TransitionTrigger() { DanfelEventHandler::OnClickedNextLevelButton.Raise(); }

void WinPanelManuelPass::OnClickRewardedButton() {
    DanfelHub::Haptic::Selection();
    DanfelHub::Sound::PlayButtonSound();
    LockButtons();
}

// Both buttons are locked whichever was pressed, so the other cannot be used during the waits.
void WinPanelManuelPass::LockButtons() {
    if (nextButton) nextButton->SetInteractable(false);
    if (rwNextButton) rwNextButton->SetInteractable(false);
}
