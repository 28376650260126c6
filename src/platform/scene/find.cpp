/*
 * Looks up scene objects by scanning the engine's object list from the front, so the single-result
 * searches return the first match in that order. Objects already asked to be destroyed are skipped
 * while still listed.
 */
#include "platform/scene/find.h"

#include "platform/scene/scene_json.h"

SceneContent::SceneContent() : _templates(Engine::Current().FindModule<TemplateLibrary>()) {}

// With no template library in the engine, every object counts as scene content.
bool SceneContent::operator()(const SceneObject* o) const { return !_templates || !_templates->IsTemplate(o); }

SceneObject* FindWithTag(std::string_view tag) {
    for (SceneObject* o : Engine::Current().objects())
        if (o->activeInHierarchy() && !o->destroyRequested() && o->CompareTag(tag)) return o;
    return nullptr;
}

std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    for (SceneObject* o : Engine::Current().objects())
        if (o->activeInHierarchy() && !o->destroyRequested() && o->CompareTag(tag)) out.push_back(o);
    return out;
}

SceneObject* FindByName(std::string_view name, bool includeInactive) {
    const SceneContent content;
    for (SceneObject* o : Engine::Current().objects())
        if (o->name() == name && !o->destroyRequested() && (includeInactive ? content(o) : o->activeInHierarchy()))
            return o;
    return nullptr;
}

bool FoundBefore(const Component* a, const Component* b) {
    // A sort's order must never put a thing before itself: std::sort walks
    // off the end of its range when that answers true (libc++'s does).
    if (a == b) return false;
    const uint64_t sa = a->sceneObject()->creationSerial(), sb = b->sceneObject()->creationSerial();
    if (sa != sb) return sa < sb;
    // Components of one object share its serial, so whichever comes first in its component list
    // goes first.
    for (auto& c : a->sceneObject()->components()) {
        if (c.get() == a) return true;
        if (c.get() == b) return false;
    }
    return false;
}
