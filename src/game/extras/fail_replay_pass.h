#pragma once
#include "game/extras/fail_normal_pass.h"
#include "platform/loop/event.h"

// The fail panel's restart button in the map game: the panel closes and the
// level that was lost is played again at once, a fresh copy from its zone
// by the same road (cover, start screen), without a walk back into the zone
// and without loading the map again.
class FailReplayPass : public FailNormalPass {
public:
    // The lost level is to be played again; the map answers it.
    static inline Event<> OnReplayLevel;

protected:
    void RequestRestart() override;
};
