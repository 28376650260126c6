#pragma once
#include <string>
#include <string_view>

// Text typing: how much of a text shows after `count` characters. Characters
// are UTF-8 code points. With rich text, markup tags ("<color=red>") count
// as no characters and are never cut in half.
int VisibleCharacterCount(std::string_view text, bool richText = true);
std::string RevealCharacters(std::string_view text, int count, bool richText = true);
