/*
 * Converts keys to names and back through one table indexed by the enum's value. Name lookup is a
 * linear scan that ignores case, followed by two aliases.
 */
#include "platform/input/key.h"

#include <array>
#include <cctype>

namespace {
// The order must match Key exactly; a name inserted in the wrong place shifts every key after it.
const std::array<const char*, static_cast<size_t>(Key::Count)> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Return", "Escape", "Backspace", "Tab", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative values, which a plain char may hold, hence the casts.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

std::string KeyName(Key key) {
    auto index = static_cast<size_t>(key);
    return index < kNames.size() ? kNames[index] : "None";
}

Key KeyFromName(std::string_view name) {
    if (name.empty()) return Key::None;
    // Starts after "None", which reaches Key::None through the final return anyway.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (EqualsIgnoreCase(name, kNames[i])) return static_cast<Key>(i);
    if (EqualsIgnoreCase(name, "Enter")) return Key::Return;
    if (EqualsIgnoreCase(name, "Esc")) return Key::Escape;
    return Key::None;
}
