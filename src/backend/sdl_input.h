#pragma once
#include "platform/input/key.h"
#include "platform/math/math.h"

class LiveInputSource;
union SDL_Event;

// Window coordinates to the engine's pixels: scaled to the drawable size
// (high-DPI screens have more pixels than window points) and y counted
// from the bottom.
struct WindowToPixels {
    int windowWidth = 1, windowHeight = 1;
    int drawableWidth = 1, drawableHeight = 1;
    // Where the game's frame starts in the drawable (pixels from the left and
    // the bottom): positions come out in the frame's own pixels.
    int frameX = 0, frameY = 0;

    Vec2 FromWindow(float x, float y) const;
    // Touch positions come as 0..1 of the window.
    Vec2 FromNormalized(float x, float y) const;
};

// The engine key for an SDL key code; Key::None for keys the game does not read.
Key KeyFromSdl(int sdlKeycode);

// Feeds one SDL event to the live source: the left mouse button or the
// first finger is the pointer, keys go as keys. Returns false for events
// that are not input.
bool FeedInput(const SDL_Event& event, const WindowToPixels& map, LiveInputSource& input);
