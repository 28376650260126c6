/*
 * Joins a level's number and title into one label, and parses the digits that end a name.
 */
#include "game/level/level_title.h"

#include <cctype>

#include "platform/object/component_registry.h"

REGISTER_COMPONENT(LevelTitle);

std::string LevelTitle::ZoneLabel() const {
    if (_number <= 0) return _title;
    return _title.empty() ? std::to_string(_number) : std::to_string(_number) + ". " + _title;
}

int LevelTitle::NumberIn(const std::string& name) {
    size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    // std::stoi throws on an empty string or an overflow; one to six digits fit a 32-bit int.
    if (digits == name.size() || name.size() - digits > 6) return 0;
    return std::stoi(name.substr(digits));
}
