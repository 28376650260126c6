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
    std::vector<T*> candidates = AttachedOfType<T>();
    std::erase_if(candidates, [&](T* t) {
        const SceneObject* o = t->sceneObject();
        return t->state().destroyRequested || o->destroyRequested() || (!includeInactive && !o->activeInHierarchy());
    });
    // The first candidate a walk meets is its object's first T; when it may
    // not answer (disabled, or a template), its object answers with nothing
    // and the walk goes on to the next object's first.
    while (!candidates.empty()) {
        T* first = candidates.front();
        for (T* t : candidates)
            if (FoundBefore(t, first)) first = t;
        const SceneObject* o = first->sceneObject();
        if (includeInactive ? content(o) : first->enabled()) return first;
        std::erase_if(candidates, [o](T* t) { return t->sceneObject() == o; });
    }
    return nullptr;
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
