#include "game/extras/win_panel_map_pass.h"

#include "game/core/ui_loop.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"

REGISTER_COMPONENT(WinPanelMapPass);

void WinPanelMapPass::OnClickAfterButtonDelay() {
    Log::Info("End panel: next closes the win panel over the map");
    // One step of the menu ring closes the end-game screen and opens the
    // map's own menu; the scene stays as it is.
    DF::Loader::UI_Loop::OnChangeUI.Raise(true);
}
