#pragma once
#include <functional>
#include <string>
#include <vector>

#include "input_script.h"
#include "platform/input/input_event.h"

// Plays a parsed script against the engine, one frame at a time. Only
// wait, frames, move and tap advance time; down, up and key go to the next
// frame that runs, so two keys in a row press in the same frame. A pointer
// down and up never share a frame: the up goes to the frame after.
class ScriptPlayer {
public:
    struct Hooks {
        // Hands an event to the input of the next frame that runs.
        std::function<void(const InputEvent&)> send;
        // Runs one frame; false ends the run (a frame limit was reached).
        std::function<bool()> runFrame;
        // Takes a screenshot of the last frame.
        std::function<void(const std::string&)> shot;
        // Canvas units (1080 x 1920, top-left) to the engine's screen pixels.
        std::function<Vec2(Vec2)> toPixels;
    };

    ScriptPlayer(Hooks hooks, int framesPerSecond);

    // Plays every command; returns false when the run was cut short by the
    // frame limit. Input still waiting at the end of the script is delivered.
    bool Play(const InputScript& script);

    // Frames a span of seconds takes at this frame rate (rounded, at least one for a move).
    int FramesFor(float seconds) const;

    // The reference canvas the script's points are given in.
    static constexpr float kCanvasWidth = 1080.f, kCanvasHeight = 1920.f;
    // A point moved onto the canvas (the screen's edges included).
    static Vec2 OnScreen(Vec2 canvas);

private:
    bool Frame();
    void PointerDown(Vec2 canvas);
    void PointerUp();

    Hooks _hooks;
    int _fps;
    Vec2 _pointer{540.f, 960.f};  // canvas units; the screen's middle until a script says otherwise
    std::vector<InputEvent> _next;   // for the next frame that runs
    std::vector<InputEvent> _after;  // for the frame after that
    bool _downInNext = false;
};
