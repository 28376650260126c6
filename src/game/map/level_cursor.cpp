#include "game/map/level_cursor.h"

#include "platform/object/component_registry.h"
#include "platform/render/target_indicator.h"
#include "platform/scene/find.h"

REGISTER_COMPONENT(LevelCursor);

void LevelCursor::OnEnable() {
    // Tracked for as long as it exists; the indicator itself skips inactive objects.
    if (auto* indicator = FindObjectOfType<TargetIndicator>(true)) indicator->AddTarget(&transform());
}

void LevelCursor::OnDestroy() {
    if (auto* indicator = FindObjectOfType<TargetIndicator>(true)) indicator->RemoveTarget(&transform());
}
