#pragma once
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

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    const SceneContent content;
    for (SceneObject* o : Engine::Current().objects()) {
        if (o->destroyRequested() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (auto* t = o->GetComponent<T>()) {
            if (includeInactive ? !content(o) : !t->enabled()) continue;
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    const SceneContent content;
    for (SceneObject* o : Engine::Current().objects()) {
        if (o->destroyRequested() || (!includeInactive && !o->activeInHierarchy())) continue;
        bool checked = false;
        for (T* t : o->GetComponents<T>()) {
            if (includeInactive) {
                if (!checked && !content(o)) break;
                checked = true;
            } else if (!t->enabled()) {
                continue;
            }
            out.push_back(t);
        }
    }
    return out;
}

// Whether a search of the scene finds a before b: by object creation, then by
// place among the object's components. Registries that keep their own lists
// sort by it so they answer as a search would.
bool FoundBefore(const Component* a, const Component* b);

SceneObject* FindWithTag(std::string_view tag);
std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag);
SceneObject* FindByName(std::string_view name, bool includeInactive = false);
