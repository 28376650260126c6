#pragma once
#include <string>

#include "platform/math/math.h"
#include "platform/object/reflection.h"

namespace DF::Helpers {

// One league of the scoreboard: its name, the range of its opponents'
// scores (x the lowest, y the highest) and how many opponents it has.
struct LeagueContainer {
    std::string leagueName;
    Vec2 scoreRange{0.f, 0.f};
    int size = 0;
    RECORD_FIELDS(leagueName, scoreRange, size)
};

}  // namespace DF::Helpers
