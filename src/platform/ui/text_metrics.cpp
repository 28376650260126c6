/*
 * Measures a line through one replaceable function shared by the whole program, or estimates from
 * the character count while none is installed.
 */
#include "platform/ui/text_metrics.h"

#include <utility>

namespace TextMetrics {

namespace {
Measure& Installed() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    static Measure measure;
    return measure;
}
}  // namespace

void Install(Measure measure) { Installed() = std::move(measure); }

bool Measured() { return static_cast<bool>(Installed()); }

float LineWidth(const std::string& font, const std::string& text, float size) {
    if (Installed()) return Installed()(font, text, size);
    int characters = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++characters;  // UTF-8 continuation bytes belong to the character before
    // Three characters at size 40 give 3 * 0.55 * 40 = 66.
    return static_cast<float>(characters) * kEstimatedAdvance * size;
}

}  // namespace TextMetrics
