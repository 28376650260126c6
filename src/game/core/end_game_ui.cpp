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
    // A new end screen always starts with both panels hidden.
    ClosePanels();
}

void EndGameUI::OpenPanel(bool status) {
    auto* settings = DF::Core::GameSettings::Instance.get();
    if (!settings) Log::Error("No GameSettings in the scene; the end panel opens without its delay.");
    if (status) Invoke(&EndGameUI::DelayedWinPanel, settings ? settings->winPanelDelay : 0.f);
    else Invoke(&EndGameUI::DelayedFailPanel, settings ? settings->failPanelDelay : 0.f);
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
