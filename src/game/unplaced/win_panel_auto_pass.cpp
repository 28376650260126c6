/*
 * Waits nextLevelPassTime after the extension runs, then raises the UI change followed by the
 * event for a clicked next-level button, with no click needed.
 */
#include "game/unplaced/win_panel_auto_pass.h"

#include "game/core/danfel_event_handler.h"
#include "game/core/ui_loop.h"
#include "platform/object/component_registry.h"

REGISTER_COMPONENT(WinPanelAutoPass);

void WinPanelAutoPass::RunExtension() { Invoke(&WinPanelAutoPass::AutoPass, nextLevelPassTime); }

void WinPanelAutoPass::AutoPass() {
    // The automatic pass never goes through the transition.
    DF::Loader::UI_Loop::OnChangeUI.Raise(true);
    DF::Handlers::DanfelEventHandler::OnClickedNextLevelButton.Raise();
}
