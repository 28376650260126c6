/*
 * Climbs parent links until the next parent is missing or carries a MapController.
 */
#include "game/map/map_tree.h"

#include "game/map/map_controller.h"
#include "platform/object/scene_object.h"

Transform* MapRootOf(Transform& transform) {
    Transform* at = &transform;
    while (at->parent() && !at->parent()->sceneObject()->GetComponent<MapController>()) at = at->parent();
    return at;
}
