/*
 * Reads a pointer script line by line and turns it into input events, stepping the engine one
 * frame at a time. Commands put events in `_next`, which the coming Frame hands to the input
 * source before it steps; `_after` holds those for the frame behind it. When the script ends, Play
 * keeps stepping until both lists are empty, so a final release is still delivered.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/input/input_event.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"

// Plays an input script in-process, as the headless host plays it (the same
// commands and timing: only wait, frames, move and tap advance time; a down
// and its up never share a frame), so a test can read the scene afterwards.
// Knows the pointer commands the workbench scripts use.
class ScriptReplay {
public:
    ScriptReplay(Engine& engine, ScriptedInputSource& input, int fps = 60) : _engine(engine), _input(input), _fps(fps) {}

    // False (with the line in error()) for a command it does not know.
    bool PlayFile(const std::string& path) {
        std::ifstream in(path);
        if (!in) {
            _error = "cannot open " + path;
            return false;
        }
        return Play(in);
    }
    bool PlayText(const std::string& text) {
        std::istringstream in(text);
        return Play(in);
    }
    const std::string& error() const { return _error; }
    int frames() const { return _frames; }

private:
    bool Play(std::istream& in) {
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
            std::istringstream words(line);
            std::string command;
            // Blank and comment-only lines are skipped but have been counted, so error numbers
            // match the script.
            if (!(words >> command)) continue;
            if (!Command(command, words)) {
                _error = "line " + std::to_string(number) + ": " + line;
                return false;
            }
        }
        while (!_next.empty() || !_after.empty()) Frame();
        return true;
    }
    // A known command with missing or unreadable numbers matches no branch and fails like an
    // unknown one: "tap 5" returns false.
    bool Command(const std::string& command, std::istringstream& words) {
        float a = 0, b = 0, c = 0;
        if (command == "wait" && words >> a) {
            for (int i = 0, n = FramesFor(a); i < n; ++i) Frame();
        } else if (command == "frames" && words >> a) {
            // A fraction is dropped, so "frames 2.9" runs two.
            for (int i = 0; i < static_cast<int>(a); ++i) Frame();
        } else if (command == "down" && words >> a >> b) {
            Down({a, b});
        } else if (command == "up") {
            Up();
        } else if (command == "tap" && words >> a >> b) {
            Down({a, b});
            Frame();
            // The press has gone out with the frame above, so this release waits in `_next` for
            // the next frame that runs.
            Up();
        } else if (command == "move" && words >> a >> b >> c) {
            const Vec2 from = _pointer, to{a, b};
            // Even a move of zero seconds takes one frame, so its end point is sent.
            const int n = std::max(1, FramesFor(c));
            for (int i = 1; i <= n; ++i) {
                // The last step uses the target itself, free of rounding. A move from x 0 to 300
                // in 0.05 s at 60 fps sends 100, 200 and 300.
                _pointer = i == n ? to : from + (to - from) * (static_cast<float>(i) / n);
                _next.push_back(InputEvent::Move(Px(_pointer)));
                Frame();
            }
        } else {
            return false;
        }
        return true;
    }
    // Rounds to the nearest frame: 0.02 s at 60 fps is 1.2 and gives 1.
    int FramesFor(float seconds) const { return static_cast<int>(std::lround(static_cast<double>(seconds) * _fps)); }
    static Vec2 Px(Vec2 canvas) { return ScriptedInputSource::ReferenceToPixels(canvas); }
    void Down(Vec2 at) {
        _pointer = at;
        _next.push_back(InputEvent::Down(Px(at)));
        _downInNext = true;
    }
    // Releases at the last pointer position, one frame later if the press is still waiting in
    // `_next`.
    void Up() { (_downInNext ? _after : _next).push_back(InputEvent::Up(Px(_pointer))); }
    void Frame() {
        for (const auto& e : _next) _input.Queue(e);
        _next = std::move(_after);
        // A moved-from vector has no promised contents, so it is emptied explicitly.
        _after.clear();
        _downInNext = false;
        _engine.Step(1.f / static_cast<float>(_fps));
        ++_frames;
    }

    Engine& _engine;
    ScriptedInputSource& _input;
    int _fps;
    // Where a move starts, or an up lands, if no command has placed the pointer before.
    Vec2 _pointer{540.f, 960.f};
    std::vector<InputEvent> _next, _after;
    bool _downInNext = false;
    std::string _error;
    int _frames = 0;
};
