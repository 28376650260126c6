#include "backend/gl_window.h"

#include <SDL.h>
#include <GLES3/gl3.h>

// The page's window: the canvas, with a WebGL 2 context (OpenGL ES 3.0, what
// the renderer's shaders are kept within). The browser presents the canvas
// when the frame's callback returns, so there is no swap to make.

GlWindow::~GlWindow() { Close(); }

bool GlWindow::Open(const std::string& title, int width, int height, bool visible, std::string& error) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return false;
    }
    _videoStarted = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The renderer multisamples in its own framebuffer when the GPU affords it.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, flags);
    if (!_window) {
        error = std::string("cannot use the page's canvas: ") + SDL_GetError();
        Close();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        error = std::string("this browser offers no WebGL 2: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    return true;
}

void GlWindow::Close() {
    if (_context) SDL_GL_DeleteContext(_context);
    _context = nullptr;
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _videoStarted = false;
}

void GlWindow::DrawableSize(int& width, int& height) const {
    width = height = 0;
    if (_window) SDL_GL_GetDrawableSize(_window, &width, &height);
}

void GlWindow::WindowSize(int& width, int& height) const {
    width = height = 0;
    if (_window) SDL_GetWindowSize(_window, &width, &height);
}

void GlWindow::Swap() {}
