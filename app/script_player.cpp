#include "script_player.h"

#include <algorithm>
#include <cmath>

ScriptPlayer::ScriptPlayer(Hooks hooks, int framesPerSecond) : _hooks(std::move(hooks)), _fps(framesPerSecond) {}

int ScriptPlayer::FramesFor(float seconds) const {
    return static_cast<int>(std::lround(static_cast<double>(seconds) * _fps));
}

bool ScriptPlayer::Frame() {
    for (const auto& e : _next) _hooks.send(e);
    _next = std::move(_after);
    _after.clear();
    // Whatever moved up from the "after" list was held back from a frame that
    // already ran; a down queued from now on may share the next frame with it.
    _downInNext = false;
    return _hooks.runFrame();
}

Vec2 ScriptPlayer::OnScreen(Vec2 canvas) {
    // A finger cannot leave the screen; a point far off it would turn into
    // distances no tool can use (an infinite tape length).
    return Vec2(std::clamp(canvas.x, 0.f, kCanvasWidth), std::clamp(canvas.y, 0.f, kCanvasHeight));
}

void ScriptPlayer::PointerDown(Vec2 canvas) {
    _pointer = OnScreen(canvas);
    _next.push_back(InputEvent::Down(_hooks.toPixels(_pointer)));
    _downInNext = true;
}

void ScriptPlayer::PointerUp() {
    auto e = InputEvent::Up(_hooks.toPixels(_pointer));
    (_downInNext ? _after : _next).push_back(e);
}

bool ScriptPlayer::Play(const InputScript& script) {
    using Kind = ScriptCommand::Kind;
    for (const ScriptCommand& c : script.commands()) {
        switch (c.kind) {
            case Kind::Wait:
                for (int i = 0, n = FramesFor(c.seconds); i < n; ++i)
                    if (!Frame()) return false;
                break;
            case Kind::Frames:
                for (int i = 0; i < c.frames; ++i)
                    if (!Frame()) return false;
                break;
            case Kind::Down:
                PointerDown(c.point);
                break;
            case Kind::Up:
                PointerUp();
                break;
            case Kind::Tap:
                PointerDown(c.point);
                if (!Frame()) return false;
                PointerUp();
                break;
            case Kind::Move: {
                Vec2 from = _pointer, to = OnScreen(c.point);
                int n = std::max(1, FramesFor(c.seconds));
                for (int i = 1; i <= n; ++i) {
                    _pointer = i == n ? to : from + (to - from) * (static_cast<float>(i) / n);
                    _next.push_back(InputEvent::Move(_hooks.toPixels(_pointer)));
                    if (!Frame()) return false;
                }
                break;
            }
            case Kind::Key:
                _next.push_back(InputEvent::KeyPress(c.key));
                _after.push_back(InputEvent::KeyRelease(c.key));
                break;
            case Kind::Shot:
                if (_hooks.shot) _hooks.shot(c.name);
                break;
            case Kind::Quit:
                return true;
        }
    }
    // A trailing up or key release still reaches the game.
    while (!_next.empty() || !_after.empty())
        if (!Frame()) return false;
    return true;
}
