#include "backend/pillarbox.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace Pillarbox {

Frame FrameFor(int screenWidth, int screenHeight) {
    Frame f;
    f.width = std::max(screenWidth, 1);
    f.height = std::max(screenHeight, 1);
    if (static_cast<float>(f.width) <= kWidestPortrait * f.height) return f;
    f.width = std::max(1, static_cast<int>(std::lround(f.height * kFrameAspect)));
    f.x = (screenWidth - f.width) / 2;
    return f;
}

namespace {

void Rect(int x, int y, int w, int h, float r, float g, float b) {
    if (w <= 0 || h <= 0) return;
    glScissor(x, y, w, h);
    glClearColor(r, g, b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

void FillSides(int screenWidth, int screenHeight, const Frame& frame) {
    if (!frame.boxed()) return;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    const int left = frame.x;
    const int right = screenWidth - (frame.x + frame.width);
    // A soft lilac wall, its rolled paint showing as broad bands.
    const int band = std::max(screenHeight / 9, 8);
    for (int y = 0, i = 0; y < screenHeight; y += band, ++i) {
        const float shade = (i % 2) ? 0.015f : 0.f;
        Rect(0, y, left, band, 0.86f + shade, 0.83f + shade, 0.93f + shade);
        Rect(frame.x + frame.width, y, right, band, 0.86f + shade, 0.83f + shade, 0.93f + shade);
    }
    // Masking tape holds the frame to the wall: a cream strip down each edge.
    const int tape = std::max(screenHeight / 60, 4);
    Rect(left - tape, 0, tape, screenHeight, 0.96f, 0.9f, 0.7f);
    Rect(frame.x + frame.width, 0, tape, screenHeight, 0.96f, 0.9f, 0.7f);
    // Its torn ends show as a darker edge on the wall side.
    const int edge = std::max(tape / 5, 1);
    Rect(left - tape - edge, 0, edge, screenHeight, 0.84f, 0.77f, 0.58f);
    Rect(frame.x + frame.width + tape, 0, edge, screenHeight, 0.84f, 0.77f, 0.58f);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace Pillarbox
