#pragma once
#include "platform/loop/event.h"
#include "platform/object/component.h"

// One step of a level's run (go to the level, paint the wall, rip the
// tapes, finish). A step starts in OnEnter and calls Exit exactly once when
// its work is done; the operation manager then tidies it up with OnExit and
// enters the next step, all inside that Exit call.
class Operation : public Component {
public:
    // A step has finished; shared by every step.
    static inline Event<> OnFinishedOperation;

    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
    // Called each frame while the step is current; no step needs it so far.
    virtual void OperationUpdate() {}

protected:
    Operation() = default;
    void Exit();
};
