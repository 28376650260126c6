#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "input_script.h"
#include "platform/input/input_event.h"

// An input script laid out frame by frame: what each frame receives and
// which pictures are taken after it, with the script player's own timing.
// A script never waits on the game, so its frames can be laid out before
// any runs; a host that must hand control back between frames (the page
// does, once per display refresh) then plays it one frame at a time.
class ScriptSchedule {
public:
    struct Step {
        std::size_t frame = 0;            // the frame it belongs to, counted from 0
        std::vector<InputEvent> events;   // delivered before that frame; positions in canvas units
        std::vector<std::string> shots;   // taken after it
    };

    // Null frames are left out: `steps` holds only frames with something in them.
    // A script longer than `maxFrames` is cut there (`cut` says so).
    static ScriptSchedule From(const InputScript& script, int framesPerSecond, std::size_t maxFrames);

    std::size_t frameCount() const { return _frames; }
    bool cut() const { return _cut; }
    // The step of `frame`, or null when that frame only passes time.
    const Step* At(std::size_t frame) const;
    // Shots asked for before the first frame runs.
    const std::vector<std::string>& shotsBeforeStart() const { return _shotsBeforeStart; }

    // A scheduled event in the screen's pixels (y from the bottom), for the screen's size now.
    static InputEvent ToPixels(InputEvent event);

private:
    std::vector<Step> _steps;  // in frame order
    std::vector<std::string> _shotsBeforeStart;
    std::size_t _frames = 0;
    bool _cut = false;
};
