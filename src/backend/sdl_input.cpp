/*
 * Turns SDL mouse, touch and key events into calls on the live input source. FeedInput picks out
 * the event, passes its position through a WindowToPixels or its key code through KeyFromSdl, and
 * hands over the result. It keeps no state of its own, so the map passed in must match the current
 * window and frame.
 */
#include "backend/sdl_input.h"

#include <SDL.h>

#include "platform/input/live_input_source.h"

// With a 400 x 800 window, an 800 x 1600 drawable and frameX 100, the point (200, 200) becomes
// (300, 1200). A zero window size is divided as 1.
Vec2 WindowToPixels::FromWindow(float x, float y) const {
    float sx = static_cast<float>(drawableWidth) / std::max(windowWidth, 1);
    float sy = static_cast<float>(drawableHeight) / std::max(windowHeight, 1);
    return {x * sx - frameX, static_cast<float>(drawableHeight) - y * sy - frameY};
}

// The input is already a fraction, so only the drawable size matters: y 0.25 of 1600 rows gives
// 1200 from the bottom.
Vec2 WindowToPixels::FromNormalized(float x, float y) const {
    return {x * drawableWidth - frameX, (1.f - y) * drawableHeight - frameY};
}

Key KeyFromSdl(int k) {
    // Works by offset, so Key's letters must stay consecutive from A: SDLK_c gives Key::A + 2. The
    // digits below rely on the same from Digit0.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
    switch (k) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Return;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        default: return Key::None;
    }
}

bool FeedInput(const SDL_Event& e, const WindowToPixels& map, LiveInputSource& input) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events of their own.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            if (e.type == SDL_MOUSEBUTTONDOWN) input.PointerDown(map.FromWindow(e.button.x, e.button.y));
            else input.PointerUp(map.FromWindow(e.button.x, e.button.y));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            // Sent whether or not a button is held.
            input.PointerMove(map.FromWindow(e.motion.x, e.motion.y));
            return true;
        case SDL_FINGERDOWN:
            input.TouchDown(static_cast<long>(e.tfinger.fingerId), map.FromNormalized(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            input.TouchMove(static_cast<long>(e.tfinger.fingerId), map.FromNormalized(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERUP:
            input.TouchUp(static_cast<long>(e.tfinger.fingerId), map.FromNormalized(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is swallowed, so a held key gives one KeyDown. Repeats and unmapped keys
            // still count as input and return true.
            if (e.key.repeat) return true;
            Key k = KeyFromSdl(e.key.keysym.sym);
            if (k == Key::None) return true;
            if (e.type == SDL_KEYDOWN) input.KeyDown(k);
            else input.KeyUp(k);
            return true;
        }
        default:
            return false;
    }
}
