#pragma once
#include <string>

struct SDL_Window;

// An SDL window with an OpenGL 3.3 core context. Visible for the desktop
// host; hidden for screenshots, where it only carries the context and
// drawing goes to an offscreen framebuffer.
class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // False with `error` set when SDL's video or the GL context cannot start
    // (no display, no GL 3.3).
    bool Open(const std::string& title, int width, int height, bool visible, std::string& error);
    void Close();
    bool isOpen() const { return _window != nullptr; }

    SDL_Window* window() const { return _window; }
    // The size in pixels (what a high-DPI screen really has).
    void DrawableSize(int& width, int& height) const;
    // The size in window coordinates (what mouse events use).
    void WindowSize(int& width, int& height) const;
    void Swap();

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _videoStarted = false;
};
