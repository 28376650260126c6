#pragma once
#include "game/level/operation.h"
#include "game/taping/tape_curler.h"
#include "platform/loop/routine.h"
#include "platform/object/object.h"

// The tapes curl off the wall; the step ends a moment after the last one
// has come off, so the player sees the clean edges.
class RipTapesOperation : public Operation {
public:
    static constexpr float kExitDelay = 0.5f;

    Ref<TapeCurler> _tapeCurler;
    FIELDS(_tapeCurler)

    void OnEnter() override;
    void OnExit() override;
    void ExitWithDelay();

private:
    Routine ExitAfterDelay();
};
