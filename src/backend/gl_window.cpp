/*
 * Brings up SDL video, a window and a GL context in that order, and Close takes them down in
 * reverse. Open starts with Close and also calls it on failures after video has started, so a
 * failed Open leaves nothing half made and the object can be opened again. The members double as
 * the record of how far Open got.
 */
#include "backend/gl_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

GlWindow::~GlWindow() { Close(); }

bool GlWindow::Open(const std::string& title, int width, int height, bool visible, std::string& error) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return false;
    }
    // Close gives back the video subsystem only when this is set, which keeps SDL's count of
    // starts and quits balanced.
    _videoStarted = true;
#ifdef __EMSCRIPTEN__
    // The page's canvas: WebGL 2, which is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    // SDL applies these attributes when the window and context are created, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Multisampling happens in our own framebuffer, so the window's visual
    // needs none (Xvfb offers few multisampled visuals).
#ifdef __EMSCRIPTEN__
    // The page's host sizes the canvas to the viewport itself.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
#else
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
#endif
    flags |= visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!_window) {
        // The message is copied before Close, whose own SDL calls could replace it.
        error = std::string("cannot open a window: ") + SDL_GetError();
        Close();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
#ifndef __EMSCRIPTEN__
    // The version can be queried only with a context current. Epoxy reports it as major * 10 +
    // minor, so 3.3 is 33, and a 2.1 driver's 21 splits into "2" and "1" for the message.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed; this driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        Close();
        return false;
    }
    // A visible window waits for the display's refresh on each swap; a hidden one has no reason to
    // wait.
    SDL_GL_SetSwapInterval(visible ? 1 : 0);
#endif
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
    // Zeroed first, so the caller reads 0 x 0 when no window is open.
    width = height = 0;
    if (_window) SDL_GL_GetDrawableSize(_window, &width, &height);
}

void GlWindow::WindowSize(int& width, int& height) const {
    width = height = 0;
    if (_window) SDL_GetWindowSize(_window, &width, &height);
}

void GlWindow::Swap() {
#ifndef __EMSCRIPTEN__
    // The browser shows the canvas when the frame's callback returns.
    if (_window) SDL_GL_SwapWindow(_window);
#endif
}
