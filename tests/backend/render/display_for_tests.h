#pragma once
#include <string>

// Makes sure the tests have an X display for the offscreen renderer: the
// one in DISPLAY if it is set, else an Xvfb this process starts on a free
// display number (and stops at exit). Empty when a display is there;
// otherwise why not, for GTEST_SKIP.
std::string EnsureDisplay();
