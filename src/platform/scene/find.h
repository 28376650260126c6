#pragma once
#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"

class TemplateLibrary;

// Searches every loaded scene. Active objects only unless asked otherwise;
// a search that includes inactive objects still leaves out the templates
// kept asleep for copying (TemplateLibrary), which are not scene content.

// That test for one whole search: the template library is looked up once,
// and asked only about the objects that would be answers.
class SceneContent {
public:
    SceneContent();
    bool operator()(const SceneObject* o) const;

private:
    const TemplateLibrary* _templates;
};

// Whether a search of the scene finds a before b: by object creation, then by
// place among the object's components. Registries that keep their own lists
// sort by it so they answer as a search would.
bool FoundBefore(const Component* a, const Component* b);

// The components a search for T may answer with, found through the index
// (every attached component that is a T, in no order).
template <class T>
std::vector<T*> AttachedOfType() {
    std::vector<T*> found;
    Engine::Current().components().Collect<T>(found);
    return found;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    const SceneContent content;
    T* best = nullptr;
    for (T* t : AttachedOfType<T>()) {
        const SceneObject* o = t->sceneObject();
        if (o->destroyRequested() || (!includeInactive && !o->activeInHierarchy())) continue;
        // An object answers with its first T not being destroyed, or not at all.
        if (o->template GetComponent<T>() != t) continue;
        if (includeInactive ? !content(o) : !t->enabled()) continue;
        if (!best || FoundBefore(t, best)) best = t;
    }
    return best;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out = AttachedOfType<T>();
    const SceneContent content;
    std::erase_if(out, [&](T* t) {
        const SceneObject* o = t->sceneObject();
        if (o->destroyRequested() || (!includeInactive && !o->activeInHierarchy())) return true;
        return includeInactive ? !content(o) : !t->enabled();
    });
    // In the order a walk of every object, each in its components' order, meets them.
    std::sort(out.begin(), out.end(), [](const T* a, const T* b) { return FoundBefore(a, b); });
    return out;
}

SceneObject* FindWithTag(std::string_view tag);
std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag);
SceneObject* FindByName(std::string_view name, bool includeInactive = false);
