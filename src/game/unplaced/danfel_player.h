#pragma once
#include <string>

#include "platform/object/object.h"
#include "platform/object/reflection.h"
#include "platform/render/sprite.h"

namespace DanfelHub {

// A made-up opponent: a nickname and a flag (the flag may be empty).
struct DanfelPlayer {
    std::string playerName;
    Ref<Sprite> flag;
    RECORD_FIELDS(playerName, flag)
};

}  // namespace DanfelHub
