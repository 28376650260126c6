#pragma once
#include "platform/object/component.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/scene/find.h"

// The component of type T in the caller's own tree (a level's own manager),
// else the first in the scene, inactive ones included. A level played on
// the map sits beside the templates of every level (asleep in the template
// library), so a plain search of the scene could answer with a template's
// component instead of the level's own.
template <class T>
T* FindInOwnTree(Component& self) {
    if (Transform* root = self.transform().root())
        if (T* own = root->sceneObject()->GetComponentInChildren<T>(true)) return own;
    return FindObjectOfType<T>(true);
}
