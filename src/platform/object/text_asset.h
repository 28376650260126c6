#pragma once
#include <string>

#include "platform/object/asset.h"

// A text file shipped with the game (a list of nicknames, for one).
class TextAsset : public Asset {
public:
    TextAsset() = default;
    explicit TextAsset(std::string text) : text(std::move(text)) {}
    std::string text;
};
