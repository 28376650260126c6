#pragma once
#include "platform/object/component.h"

// A debug control that moves the stored progress by hand. Nothing reloads:
// the change shows at the next start of the map or the next return to it.
class ProgressController : public Component {
public:
    int _map = 0;
    FIELDS(_map)

    void IncreaseLevel();
    void DecreaseLevel();
    // Stores the map number _map - 1, then clears _map.
    void SetMap();
};
