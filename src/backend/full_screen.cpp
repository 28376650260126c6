/*
 * Switches a window in and out of full screen by one of two routes and remembers which one is in
 * force. Set asks WindowManagerRuns on the way in; on the way out it goes by _byHand, so each
 * route is undone by its own counterpart.
 */
#include "backend/full_screen.h"

#include <SDL.h>
#include <SDL_syswm.h>

#ifdef TP_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

bool FullScreen::WindowManagerRuns(SDL_Window* window) {
#ifdef TP_HAVE_X11
    SDL_SysWMinfo info;
    // SDL reads the version from the struct before filling it, so it must be set first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    // A compliant manager names its check window on the root window.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    // The atom was looked up without creating it, so None means that no client has ever named it
    // on this server.
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &items, &after, &data);
    const bool found = status == Success && type == XA_WINDOW && items == 1;
    if (data) XFree(data);
    return found;
#else
    (void)window;
    return true;
#endif
}

bool FullScreen::on() const {
    return _byHand || (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void FullScreen::Set(bool full) {
    // Also protects the saved geometry: a second request for full screen by hand would otherwise
    // record the display's size as the size to return to.
    if (full == on()) return;
    if (!full) {
        if (_byHand) {
            _byHand = false;
            SDL_SetWindowBordered(_window, SDL_TRUE);
            SDL_SetWindowSize(_window, _width, _height);
            SDL_SetWindowPosition(_window, _x, _y);
        } else {
            SDL_SetWindowFullscreen(_window, 0);
        }
        return;
    }
    if (WindowManagerRuns(_window)) {
        SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_Rect bounds;
    const int display = SDL_GetWindowDisplayIndex(_window);
    // Leaves before anything has changed, so on() still reports false.
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return;
    // Recorded while the window still has its border and its old size.
    SDL_GetWindowPosition(_window, &_x, &_y);
    SDL_GetWindowSize(_window, &_width, &_height);
    _byHand = true;
    SDL_SetWindowBordered(_window, SDL_FALSE);
    SDL_SetWindowPosition(_window, bounds.x, bounds.y);
    SDL_SetWindowSize(_window, bounds.w, bounds.h);
}
