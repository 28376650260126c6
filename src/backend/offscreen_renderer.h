#pragma once
#include <memory>
#include <string>

#include "backend/frame_renderer.h"
#include "backend/gl_window.h"
#include "platform/render/texture.h"

// Draws frames without showing anything: a hidden SDL window carries the
// GL context and frames resolve into a framebuffer of our own, read back
// as pictures. Screenshots (--screenshot) and the renderer's tests use it.
// It still needs a display (X or Wayland; Xvfb will do).
class OffscreenRenderer {
public:
    OffscreenRenderer() = default;
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // False with `error` set when there is no display or no GL 3.3.
    bool Open(std::string& error);
    bool isOpen() const { return _window.isOpen(); }

    // Draws the current engine at the screen's size (Screen::width/height)
    // into `into`. Without multisampling the picture is drawn in bands of
    // kBandRows rows, each read straight into its rows of `into`; 64 rows
    // keep a 1080 x 1920 shot of the demo under 150 MB for 0.2 s more.
    static constexpr int kBandRows = 64;
    void Capture(Texture& into);
    // Draws at an explicit size, without reading back (benchmarks).
    void Render(int width, int height);
    // Captures and writes a PNG; false (and a logged error) when the file cannot be written.
    bool SavePng(const std::string& path);

    FrameRenderer& renderer() { return *_renderer; }
    // Waits until the GPU has finished what was asked of it.
    static void Finish();

private:
    void EnsureResolve(int width, int height);

    GlWindow _window;
    std::unique_ptr<FrameRenderer> _renderer;
    unsigned _fbo = 0, _color = 0;
    int _width = 0, _height = 0;
};
