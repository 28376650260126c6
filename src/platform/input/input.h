#pragma once
#include <string_view>

#include "platform/input/key.h"
#include "platform/math/math.h"

// Static view of the current engine's input, as game code reads it. Mouse
// button 0 is the primary pointer (the first touch on a phone); other
// buttons read as never pressed.
//
// mousePosition() is in screen pixels, x from the left and y from the BOTTOM
// of the screen, z always 0.
class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec3 mousePosition();

    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);

    // "Horizontal" or "Vertical", -1..1; an unknown name logs an error and reads 0.
    static float GetAxis(std::string_view axisName);
};
