/*
 * Holds one screen size for the whole process, shared by all engines and starting at the default
 * size.
 */
#include "platform/render/screen.h"

#include <algorithm>

Screen::Size& Screen::Current() {
    static Size size;
    return size;
}

int Screen::width() { return Current().width; }
int Screen::height() { return Current().height; }

void Screen::SetSize(int width, int height) {
    Current().width = std::max(width, 1);
    Current().height = std::max(height, 1);
}
