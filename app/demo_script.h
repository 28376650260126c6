#pragma once

// What `tapepaint --headless --demo` plays: look around, tap the start of
// the first screen, paint a stroke across the middle, then the development
// key that wins the level, so the run shows a level's road end to end.
inline constexpr const char* kDemoScript = R"(# built-in demo
wait 1.0
tap 540 1500        # the start button
wait 1.0
down 540 900        # a brush stroke across the wall
move 800 900 0.5
move 280 1000 0.8
up
wait 1.0
key W               # development key: win the level
wait 2.0
)";
