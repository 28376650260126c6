#pragma once
#include <string>
#include <string_view>

#include "platform/math/math.h"

namespace DF::Helpers {

// The framework's coloured log lines, silenced by the game settings' showLogs.
class DanfelLogger {
public:
    static void Log(std::string_view text, const Color& color);
    // Eight uppercase hex digits, red, green, blue, alpha (00FF00FF for green).
    static std::string ToHex(const Color& color);
};

}  // namespace DF::Helpers
