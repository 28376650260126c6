#pragma once
#include "platform/object/component.h"

// A marker over a place on the map. The off-screen target indicator points
// at it while its object is active; showing a cursor is activating it.
class LevelCursor : public Component {
public:

protected:
    void OnEnable() override;
    void OnDestroy() override;
};
