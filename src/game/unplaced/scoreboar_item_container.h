#pragma once
#include <string>

#include "platform/object/object.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"

namespace DF::Helpers {

// One entry of the league table: the player or an opponent.
struct ScoreboarItemContainer {
    int rankText = 0;
    Ref<Sprite> flag;
    std::string playerNameText;
    int scoreText = 0;
    Ref<Image> leaderImage;  // declared by the table's format; never set
};

}  // namespace DF::Helpers
