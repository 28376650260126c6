#pragma once
#include <functional>
#include <string>

// How wide a line of text is drawn, in the units of its font size. The
// renderer that owns the fonts installs the real measure; without one
// (headless runs, tests) the width is an estimate of 0.55 of the size per
// character, so layouts built on it still come out close.
namespace TextMetrics {

using Measure = std::function<float(const std::string& font, const std::string& text, float size)>;

inline constexpr float kEstimatedAdvance = 0.55f;

// Installs the real measure (an empty one takes it away again).
void Install(Measure measure);
// True while a real measure is installed.
bool Measured();
// The width of `text` drawn on one line in `font` at em size `size`.
float LineWidth(const std::string& font, const std::string& text, float size);

}  // namespace TextMetrics
