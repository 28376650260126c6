#pragma once
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/render/target_indicator.h"

// A marker over a place on the map. The off-screen target indicator points
// at it while its object is active; showing a cursor is activating it.
class LevelCursor : public Component {
protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Kept from enabling, so going away never searches the scene for it.
    Ref<TargetIndicator> _indicator;
};
