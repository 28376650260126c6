#pragma once

struct SDL_Window;

// Full screen on the window's display, and back. Under a window manager
// the manager does it (SDL's desktop full screen). A bare X server has no
// manager to act on that request: SDL then believes the window fills the
// screen while it keeps its old size, and the game draws a cropped,
// zoomed frame. There the window is made borderless and moved and sized
// to the display by hand, and given back its frame and place on the way out.
class FullScreen {
public:
    explicit FullScreen(SDL_Window* window) : _window(window) {}

    bool on() const;
    void Set(bool full);
    void Toggle() { Set(!on()); }

    // Whether a window manager runs on the window's display (true where
    // that cannot be told: the ordinary request is then made).
    static bool WindowManagerRuns(SDL_Window* window);

private:
    SDL_Window* _window;
    bool _byHand = false;
    int _x = 0, _y = 0, _width = 0, _height = 0;  // the window before full screen by hand
};
