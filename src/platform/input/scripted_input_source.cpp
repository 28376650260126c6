/*
 * Holds scripted events until their frame or time comes. The Queue functions append entries with a
 * running order number, and each TakeEvents call splits them into due and later ones, so frame
 * delays count calls to it.
 */
#include "platform/input/scripted_input_source.h"

#include <algorithm>

#include "platform/loop/engine.h"
#include "platform/render/screen.h"

void ScriptedInputSource::Queue(InputEvent event, int framesLater) {
    _entries.push_back({event, std::max(framesLater, 0), false, 0, _nextOrder++});
}

void ScriptedInputSource::QueueAtTime(double unscaledTime, InputEvent event) {
    _entries.push_back({event, 0, true, unscaledTime, _nextOrder++});
}

void ScriptedInputSource::QueueTap(Vec2 pixels, int framesLater) {
    Queue(InputEvent::Down(pixels), framesLater);
    Queue(InputEvent::Up(pixels), framesLater + 1);
}

void ScriptedInputSource::QueueKey(Key key, int framesLater) {
    Queue(InputEvent::KeyPress(key), framesLater);
    Queue(InputEvent::KeyRelease(key), framesLater + 1);
}

void ScriptedInputSource::QueueMovePath(Vec2 from, Vec2 to, int frames, int framesLater) {
    frames = std::max(frames, 1);
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / frames;
        // Uses the exact end point for the last step, so rounding in the interpolation cannot miss
        // it.
        Queue(InputEvent::Move(i == frames ? to : from + (to - from) * t), framesLater + i - 1);
    }
}

std::vector<InputEvent> ScriptedInputSource::TakeEvents() {
    Engine* engine = Engine::CurrentOrNull();
    double now = engine ? engine->clock().unscaledTime : 0.0;
    std::vector<Entry> due;
    std::vector<Entry> later;
    for (auto& e : _entries) {
        // The small tolerance keeps a rounding error in the clock from delaying a timed event by a
        // frame.
        bool ready = e.timed ? now + 1e-6 >= e.time : e.framesLeft == 0;
        if (ready) {
            due.push_back(e);
        } else {
            // Counts down only when not due: a delay of 2 is released by the third call.
            if (!e.timed) --e.framesLeft;
            later.push_back(e);
        }
    }
    _entries = std::move(later);
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    std::vector<InputEvent> out;
    out.reserve(due.size());
    for (auto& e : due) out.push_back(e.event);
    return out;
}

Vec2 ScriptedInputSource::ReferenceToPixels(Vec2 referencePoint) {
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    // Flips y while scaling: on a 540 x 960 screen, (270, 480) becomes (135, 720).
    return {referencePoint.x * w / 1080.f, (1920.f - referencePoint.y) * h / 1920.f};
}
