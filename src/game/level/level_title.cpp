#include "game/level/level_title.h"

#include "platform/object/component_registry.h"

REGISTER_COMPONENT(LevelTitle);

std::string LevelTitle::ZoneLabel() const {
    if (_number <= 0) return _title;
    return _title.empty() ? std::to_string(_number) : std::to_string(_number) + ". " + _title;
}
