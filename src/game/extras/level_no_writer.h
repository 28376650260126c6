#pragma once
#include "platform/object/component.h"

// Writes the level number into the text label on its own object.
class LevelNoWriter : public Component {
public:
    bool negativeOne = false;       // the level just played instead of the next
    bool withoutLevelText = false;  // the number alone, without "Level "
    int localLevelNo = 0;
    FIELDS(negativeOne, withoutLevelText)

    void OnEnable() override;
};
