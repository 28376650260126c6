#pragma once
#include <climits>

namespace DF::Core {

// Stored counters (coins, level numbers, the score) are ints. A sum past the
// end of the range stays at the end: a balance at the top never wraps to a
// large debt, nor a level number to a negative one.
inline int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT_MAX : INT_MIN;
    return sum;
}

// A float amount of coins as an int, truncated toward zero; past the ends of
// the range it stays at the end (a huge earning never pays a debt).
inline int SaturatingTruncate(float value) {
    if (!(value == value)) return 0;  // NaN
    if (value >= 2147483648.f) return INT_MAX;
    if (value <= -2147483648.f) return INT_MIN;
    return static_cast<int>(value);
}

inline int SaturatingSub(int a, int b) {
    int difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) return b < 0 ? INT_MAX : INT_MIN;
    return difference;
}

}  // namespace DF::Core
