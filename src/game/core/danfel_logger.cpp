#include "game/core/danfel_logger.h"

#include <cstdio>

#include "game/core/game_settings.h"
#include "platform/log/log.h"

namespace DF::Helpers {

std::string DanfelLogger::ToHex(const Color& color) {
    // Channels are scaled to bytes rounding halves to even, the rule the
    // framework uses for every number it writes out (the progress percentage
    // too). Texture bytes (ToRgba8) round halves away from zero instead; the
    // two differ only on an exact half (2.5 is 02 here, 03 in a texture),
    // and the logged text keeps its own rule so the lines stay the same.
    auto byte = [](float c) { return math::RoundToEven(math::Clamp01(c) * 255.f); };
    char out[9];
    std::snprintf(out, sizeof(out), "%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
    return out;
}

void DanfelLogger::Log(std::string_view text, const Color& color) {
    // Without a settings object the line is still written: losing it
    // silently would hide the very messages that say something is missing.
    auto* settings = DF::Core::GameSettings::Instance.get();
    if (settings && !settings->showLogs) return;
    ::Log::Info("<color=#" + ToHex(color) + "> ? " + std::string(text) + "</color>");
}

}  // namespace DF::Helpers
