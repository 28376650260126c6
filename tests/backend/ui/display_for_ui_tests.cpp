// The UI's picture tests start an Xvfb as the render tests do.
#include "backend/render/display_for_tests.cpp"
