#pragma once

// The size of the screen (window or device) in pixels. Cameras and the
// target indicator read it; the backend sets it when the window changes.
// Portrait phone size until told otherwise.
class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int width();
    static int height();
    static float aspect() { return height() > 0 ? static_cast<float>(width()) / height() : 1.f; }
    // Sizes below one pixel are raised to one, so projections never divide by zero.
    static void SetSize(int width, int height);
    static void ResetSize() { SetSize(kDefaultWidth, kDefaultHeight); }

private:
    struct Size {
        int width = kDefaultWidth;
        int height = kDefaultHeight;
    };
    static Size& Current();
};
