/*
 * Brings up SDL's video subsystem, a window and a GL context, each of which needs the one before,
 * and takes them down in reverse. Open first closes whatever was open, and a failure after video
 * has started goes through Close as well, so a false return leaves no window or context behind.
 * Without a window the size queries give 0 x 0 and Swap does nothing.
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
    // SDL counts the users of a subsystem, so Close must quit it once for each successful start
    // and not after a failed one.
    _videoStarted = true;
    // SDL chooses the window's pixel format from these attributes, so they have to be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Multisampling happens in our own framebuffer, so the window's visual
    // needs none (Xvfb offers few multisampled visuals).
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    flags |= visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!_window) {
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
    // epoxy reports major * 10 + minor, so 3.3 is 33 and 21 prints as "2.1". It asks the current
    // context, hence the MakeCurrent before it.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed; this driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        Close();
        return false;
    }
    // A visible window waits for the screen's refresh on each swap; a hidden one has nothing to
    // pace, so it does not wait.
    SDL_GL_SetSwapInterval(visible ? 1 : 0);
    return true;
}

// Each handle is cleared once released, so a second call, such as the destructor's after an
// explicit Close, does nothing.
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

void GlWindow::Swap() {
    if (_window) SDL_GL_SwapWindow(_window);
}
