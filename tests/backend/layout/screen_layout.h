#pragma once
#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/ui/ui_rect.h"

class FontAtlas;

// What a player sees of the UI on one frame, in draw order: the texts (with
// the rectangle their letters cover) and the buttons, and the collisions
// between them: a text over another text or over a button it is not on, a
// text whose letters run outside its own box, anything leaving the screen.
// Elements that are hidden (inactive, transparent, empty, under a screen or
// panel drawn later) are left out. A problem of an element that is moving
// (a tween runs on it or on a parent) is marked so: a slide passes over
// things by design, so only one that lasts is a collision.
struct LayoutItem {
    std::string path;    // names from the canvas down, for the message
    bool text = false;   // otherwise a button
    UiRect box;          // screen pixels
    UiRect ink;          // texts: where the letters are
    float fontPixels = 0.f;
};

struct LayoutProblem {
    std::string text;
    bool moving = false;
};

struct LayoutReport {
    std::vector<LayoutItem> items;
    std::vector<LayoutProblem> problems;
};

extern bool layoutDump;
// `display` measures the texts that ask for the display face (as the renderer draws them).
LayoutReport CheckScreenLayout(const FontAtlas& font, const FontAtlas& display, int screenWidth, int screenHeight);
