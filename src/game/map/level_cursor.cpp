#include "game/map/level_cursor.h"

#include "platform/object/component_registry.h"
#include "platform/render/target_indicator.h"
#include "platform/scene/find.h"

REGISTER_COMPONENT(LevelCursor);

void LevelCursor::OnEnable() {
    // Tracked for as long as it exists; the indicator itself skips inactive objects.
    if (!_indicator) _indicator.Reset(FindObjectOfType<TargetIndicator>(true));
    if (_indicator) _indicator->AddTarget(&transform());
}

void LevelCursor::OnDestroy() {
    if (_indicator) _indicator->RemoveTarget(&transform());
}
