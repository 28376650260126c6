#pragma once
#include <vector>

#include "platform/input/input_event.h"

// Where the input system takes its events from once a frame: the window
// (LiveInputSource) or a script (ScriptedInputSource).
class InputSource {
public:
    virtual ~InputSource() = default;
    // Events that arrived since the last call, oldest first. Called once a
    // frame, at the start of the frame.
    virtual std::vector<InputEvent> TakeEvents() = 0;
};
