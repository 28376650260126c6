#pragma once
#include "platform/math/math.h"

// An axis-aligned rectangle: its lower-left corner and its size. In canvas
// space y grows upwards; on screen it is in pixels from the bottom-left.
struct UiRect {
    Vec2 min{0.f};
    Vec2 size{0.f};

    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    float x() const { return min.x; }
    float y() const { return min.y; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    // True when the two share some area; touching edges do not overlap.
    bool Overlaps(const UiRect& o) const {
        return min.x < o.max().x && o.min.x < max().x && min.y < o.max().y && o.min.y < max().y;
    }
};
