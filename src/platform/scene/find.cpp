#include "platform/scene/find.h"

#include "platform/scene/scene_json.h"

bool IsSceneContent(const SceneObject* o) {
    auto* templates = Engine::Current().FindModule<TemplateLibrary>();
    return !templates || !templates->IsTemplate(o);
}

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
    for (SceneObject* o : Engine::Current().objects())
        if ((includeInactive ? IsSceneContent(o) : o->activeInHierarchy()) && !o->destroyRequested() && o->name() == name)
            return o;
    return nullptr;
}

bool FoundBefore(const Component* a, const Component* b) {
    const uint64_t sa = a->sceneObject()->creationSerial(), sb = b->sceneObject()->creationSerial();
    if (sa != sb) return sa < sb;
    for (auto& c : a->sceneObject()->components()) {
        if (c.get() == a) return true;
        if (c.get() == b) return false;
    }
    return false;
}
