#pragma once
#include <chrono>

union SDL_Event;

// What the desktop loop does with one of the window's events, apart from
// the game's own input: close, toggle full screen (F11), stop or go on when
// focus goes or comes back, remember the window's place.
struct WindowEventAction {
    bool quit = false;
    bool toggleFullscreen = false;
    bool focusLost = false;
    bool focusGained = false;
    bool placementChanged = false;
    // None of the above: the game's input (pointer, keys, touch) or nothing.
    bool forGame = true;
};

WindowEventAction ClassifyWindowEvent(const SDL_Event& event);

// Game time for the window: the real time between frames while the window
// has focus. Paused, no time passes, and on resuming the time away is not
// counted, so the game takes up exactly where it stood.
class WindowClock {
public:
    using Clock = std::chrono::steady_clock;

    explicit WindowClock(Clock::time_point now) : _last(now) {}
    bool paused() const { return _paused; }
    void Pause() { _paused = true; }
    void Resume(Clock::time_point now) {
        _paused = false;
        _last = now;
    }
    // Seconds since the last tick (0 while paused).
    float Tick(Clock::time_point now) {
        if (_paused) return 0.f;
        const float dt = std::chrono::duration<float>(now - _last).count();
        _last = now;
        return dt;
    }

private:
    Clock::time_point _last;
    bool _paused = false;
};
