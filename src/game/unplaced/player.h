#pragma once
#include <string>

#include "game/unplaced/danfel_player.h"
#include "platform/render/sprite.h"

namespace DanfelHub {

// One-line access to made-up opponents, through the scene's player generator.
class Player {
public:
    static DanfelPlayer GetRandomPlayer();
    static std::string GetRandomPlayerName();
    static Sprite* GetRandomFlag();
};

}  // namespace DanfelHub
