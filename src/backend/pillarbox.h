#pragma once

// The game is laid out for a portrait phone. On a screen wider than the
// widest portrait the layout is made for (1200 x 1920), every screen shows
// the game's 9:16 frame whole, as tall as the screen and centred; the sides
// are the wall the frame is taped to (FillSides). Narrower screens are the
// game's own, edge to edge.
namespace Pillarbox {

inline constexpr float kWidestPortrait = 1200.f / 1920.f;
inline constexpr float kFrameAspect = 9.f / 16.f;

struct Frame {
    int x = 0, y = 0;  // pixels from the left and from the bottom
    int width = 1, height = 1;
    bool boxed() const { return x > 0; }
};

// Where the game's frame sits on a screen of that many pixels.
Frame FrameFor(int screenWidth, int screenHeight);

// Draws the sides around `frame` into the bound framebuffer (GL): a painted
// wall in the game's pastels with a strip of masking tape down each edge of
// the frame. Nothing is drawn when the frame is the whole screen.
void FillSides(int screenWidth, int screenHeight, const Frame& frame);

}  // namespace Pillarbox
