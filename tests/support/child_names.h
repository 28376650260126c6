#pragma once
#include <set>
#include <string>

#include "platform/object/scene_object.h"
#include "platform/scene/find.h"

// The names of a scene object's children, found by its name (inactive ones
// too); empty when there is no such object. Menus and rows are checked by
// what they hold, not by their order.
inline std::set<std::string> ChildNames(const std::string& parent) {
    std::set<std::string> names;
    SceneObject* o = FindByName(parent, true);
    if (!o) return names;
    for (int i = 0; i < o->transform().childCount(); ++i) names.insert(o->transform().GetChild(i)->sceneObject()->name());
    return names;
}
