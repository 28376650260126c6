/*
 * Plays a script through ScriptPlayer with hooks that record instead of driving an engine. Sent
 * events gather in a pending list, and each frame run files them under its number. At later
 * searches those steps, and ToPixels converts a recorded position at delivery.
 */
#include "script_schedule.h"

#include <algorithm>

#include "platform/input/scripted_input_source.h"
#include "script_player.h"

ScriptSchedule ScriptSchedule::From(const InputScript& script, int framesPerSecond, std::size_t maxFrames) {
    ScriptSchedule s;
    std::vector<InputEvent> pending;
    ScriptPlayer::Hooks hooks;
    hooks.send = [&pending](const InputEvent& e) { pending.push_back(e); };
    hooks.runFrame = [&] {
        // With maxFrames 2, frames 0 and 1 are laid out; asking for a third sets _cut, stops the
        // player and drops the events pending for it.
        if (s._frames >= maxFrames) {
            s._cut = true;
            return false;
        }
        if (!pending.empty()) {
            s._steps.push_back({s._frames, std::move(pending), {}});
            // A moved-from vector has unspecified contents, so it is emptied before collecting
            // again.
            pending.clear();
        }
        ++s._frames;
        return true;
    };
    hooks.shot = [&s](const std::string& name) {
        if (s._frames == 0) {
            s._shotsBeforeStart.push_back(name);
            return;
        }
        const std::size_t last = s._frames - 1;
        // A frame without events has no step yet. Adding it at the end keeps _steps in frame
        // order, which the binary search in At needs.
        if (s._steps.empty() || s._steps.back().frame != last) s._steps.push_back({last, {}, {}});
        s._steps.back().shots.push_back(name);
    };
    // Kept in canvas units: the page's screen may change size while it plays.
    hooks.toPixels = [](Vec2 canvas) { return canvas; };
    ScriptPlayer(hooks, framesPerSecond).Play(script);
    return s;
}

const ScriptSchedule::Step* ScriptSchedule::At(std::size_t frame) const {
    auto it = std::lower_bound(_steps.begin(), _steps.end(), frame,
                               [](const Step& step, std::size_t f) { return step.frame < f; });
    return it != _steps.end() && it->frame == frame ? &*it : nullptr;
}

InputEvent ScriptSchedule::ToPixels(InputEvent event) {
    if (event.hasPosition) event.position = ScriptedInputSource::ReferenceToPixels(event.position);
    return event;
}
