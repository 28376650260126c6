#pragma once
#include <string>
#include <string_view>

// Keyboard keys the game and its development shortcuts read. Letters and
// digits are named after their character, so Key::W is the W key.
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Return, Escape, Backspace, Tab, LeftShift, RightShift, LeftControl, RightControl,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    Count,
};

// "W", "Space", "LeftArrow", ...; "None" for Key::None.
std::string KeyName(Key key);
// The key a script or a binding names ("W", "w", "Space", "7"); Key::None if unknown.
Key KeyFromName(std::string_view name);
