#include "backend/window_events.h"

#include <SDL.h>

WindowEventAction ClassifyWindowEvent(const SDL_Event& e) {
    WindowEventAction a;
    if (e.type == SDL_QUIT) {
        a.quit = true;
    } else if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && e.key.keysym.sym == SDLK_F11) {
        // A held key repeats; one press is one toggle.
        a.toggleFullscreen = e.type == SDL_KEYDOWN && !e.key.repeat;
    } else if (e.type == SDL_WINDOWEVENT) {
        a.focusLost = e.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
        a.focusGained = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        a.placementChanged = e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
        // Other window events (shown, exposed, ...) are nobody's input either.
    } else {
        return a;
    }
    a.forGame = false;
    return a;
}
