#pragma once
#include <string_view>

#include "platform/math/math.h"

// "#rrggbb" / "#rrggbbaa" (hex digits of either case) or a colour name
// (red, green, lime, blue, white, black, yellow, orange, grey/gray, cyan,
// magenta; any case). False, with `out` untouched, when it is none of these.
bool ParseHtmlColor(std::string_view text, Color& out);
