/*
 * Runs the tape curler and ends the step kExitDelay after it reports that it has finished. Without
 * a curler the same delayed exit is started directly, so the run still moves on.
 */
#include "game/level/rip_tapes_operation.h"

#include "platform/log/log.h"
#include "platform/object/component_registry.h"

REGISTER_COMPONENT(RipTapesOperation);

void RipTapesOperation::OnEnter() {
    if (!_tapeCurler) {
        Log::Error("RipTapesOperation has no TapeCurler; no tape is ripped");
        ExitWithDelay();
        return;
    }
    // Subscribed before Run: with no tape laid the curler finishes at once.
    _tapeCurler->OnFinishedCurling.Add(this, &RipTapesOperation::ExitWithDelay);
    _tapeCurler->Run();
}

void RipTapesOperation::ExitWithDelay() { StartRoutine(ExitAfterDelay()); }

Routine RipTapesOperation::ExitAfterDelay() {
    co_await WaitSeconds{kExitDelay};
    Exit();
}

void RipTapesOperation::OnExit() {
    // Drops the subscription made in OnEnter, which would otherwise be added again on the next
    // run.
    if (_tapeCurler) _tapeCurler->OnFinishedCurling.Remove(this, &RipTapesOperation::ExitWithDelay);
}
