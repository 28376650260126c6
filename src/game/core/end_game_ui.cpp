#include "game/core/end_game_ui.h"

#include "game/core/danfel_event_handler.h"
#include "game/core/game_settings.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

namespace DF::Loader {

using DF::Handlers::DanfelEventHandler;

void EndGameUI::OnEnable() { DanfelEventHandler::OnEndGameHandler.Add(this, &EndGameUI::OpenPanel); }

void EndGameUI::OnDisable() {
    DanfelEventHandler::OnEndGameHandler.Remove(this, &EndGameUI::OpenPanel);
    // A panel still waiting for its delay belongs to the screen that is
    // closing: left to run, it would open over a later end screen beside
    // that screen's own panel.
    CancelPendingPanels();
    // A new end screen always starts with both panels hidden.
    ClosePanels();
}

void EndGameUI::OpenPanel(bool status) {
    auto* settings = DF::Core::GameSettings::Instance.get();
    if (!settings) Log::Error("No GameSettings in the scene; the end panel opens without its delay.");
    // The latest end of the game decides which panel this screen shows.
    CancelPendingPanels();
    if (status) Invoke(&EndGameUI::DelayedWinPanel, settings ? settings->winPanelDelay : 0.f);
    else Invoke(&EndGameUI::DelayedFailPanel, settings ? settings->failPanelDelay : 0.f);
}

void EndGameUI::CancelPendingPanels() {
    CancelInvoke(&EndGameUI::DelayedWinPanel);
    CancelInvoke(&EndGameUI::DelayedFailPanel);
}

void EndGameUI::DelayedWinPanel() {
    if (WinPanel) WinPanel->SetActive(true);
}

void EndGameUI::DelayedFailPanel() {
    if (FailPanel) FailPanel->SetActive(true);
}

void EndGameUI::ClosePanels() {
    if (WinPanel) WinPanel->SetActive(false);
    if (FailPanel) FailPanel->SetActive(false);
}

}  // namespace DF::Loader

REGISTER_COMPONENT_AS(DF::Loader::EndGameUI, "EndGameUI");
