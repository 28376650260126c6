#pragma once
#include <string_view>

// Structural checks of the engine's own lists (every place an item keeps of
// itself matches the list). They cost a little work per change, so they run
// where a broken list must stop the run at the change that broke it: the
// test executables and sanitizer builds switch them on; a player's game
// leaves them off.
class Invariants {
public:
    // Read inline: with the checks off, a list's change pays one load and
    // one branch, not a call.
    static bool Enabled() { return _on; }
    static void Enable(bool on) { _on = on; }

    // Reports the broken invariant and stops: a list out of step would only
    // fail later, somewhere else.
    [[noreturn]] static void Fail(std::string_view where, std::string_view what);

    static void Check(bool holds, std::string_view where, std::string_view what) {
        if (!holds) Fail(where, what);
    }

private:
#ifdef TP_SANITIZE_BUILD
    static inline bool _on = true;
#else
    static inline bool _on = false;
#endif
};
