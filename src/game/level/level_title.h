#pragma once
#include <string>

#include "platform/object/component.h"

// What a level is called where the player meets it: its number in the
// game's run of levels and its name, on the map's zone and in its popup.
// It sits beside the level's settings on the level's template.
class LevelTitle : public Component {
public:
    int _number = 0;  // one-based; 0 when the level has no number
    std::string _title;
    FIELDS(_number, _title)

    // "7. Chevrons", "7" or "Chevrons", as much as is known.
    std::string ZoneLabel() const;
    // The number a level's name or file stem ends in ("level7", "Level 7" are
    // 7), 0 for none or one too long to be a level's.
    static int NumberIn(const std::string& name);
};
