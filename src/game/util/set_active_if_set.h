#pragma once
#include <type_traits>

#include "platform/object/object.h"
#include "platform/object/scene_object.h"

// Switches the object a scene reference names (the object itself, or the
// object of a component) on or off; an empty reference is left alone.
template <class T>
void SetActiveIfSet(const Ref<T>& target, bool active) {
    if (!target) return;
    if constexpr (std::is_same_v<T, SceneObject>) target->SetActive(active);
    else target->sceneObject()->SetActive(active);
}
