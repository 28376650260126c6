#include "game/extras/fail_replay_pass.h"

#include "game/core/danfel_analytic_sender.h"
#include "game/core/danfel_event_handler.h"
#include "game/core/ui_loop.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"

REGISTER_COMPONENT(FailReplayPass);

void FailReplayPass::RequestRestart() {
    Log::Info("End panel: restart closes the fail panel and plays the level again");
    // Coins a lost level earned are the player's: the counter shows them
    // before the level starts again.
    DF::Handlers::DanfelEventHandler::OnUpdateCoinText.Raise();
    DF::Loader::UI_Loop::OnChangeUI.Raise(true);
    DF::Handlers::DanfelAnalyticSender::SendRestartEvent();
    OnReplayLevel.Raise();
}
