/*
 * Clones object trees in phases. CopyTree builds the objects and components inactive and records
 * which copy belongs to which original. Instantiate then copies the fields through that map,
 * attaches the root to its parent and restores the active flags. Destruction and keeping objects
 * across loads are passed on to the engine.
 */
#include "platform/object/lifetime.h"

#include <unordered_map>

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/reflection.h"
#include "platform/scene/scene_manager.h"

namespace {

struct TreeRemap : RefRemap {
    std::unordered_map<const Object*, Object*> map;
    Object* Map(Object* original) const override {
        auto it = map.find(original);
        return it == map.end() ? original : it->second;
    }
};

// Builds the copy inactive, so no lifecycle runs until every field is set.
SceneObject* CopyShape(const SceneObject* src, Transform* parent, TreeRemap& remap) {
    Engine& engine = Engine::Current();
    SceneObject* dst = engine.CreateObject(src->name(), parent);
    dst->SetTag(src->tag());
    dst->SetLayer(src->layer());
    dst->transform().SetLocalPosition(src->transform().localPosition());
    dst->transform().SetLocalRotation(src->transform().localRotation());
    dst->transform().SetLocalScale(src->transform().localScale());
    remap.map[src] = dst;
    // The transform gets its own key because a field may refer to it directly rather than to its
    // object.
    remap.map[&src->transform()] = &dst->transform();
    return dst;
}

}  // namespace

static SceneObject* CopyTree(const SceneObject* src, Transform* parent, TreeRemap& remap,
                             std::vector<std::pair<const Component*, Component*>>& pairs,
                             std::vector<std::pair<SceneObject*, bool>>& activeFlags) {
    SceneObject* dst = CopyShape(src, parent, remap);
    // Hold the copy inactive while it is built.
    activeFlags.push_back({dst, src->activeSelf()});
    dst->SetActive(false);
    for (auto& c : src->components()) {
        // A component awaiting destruction gets no copy and no map entry, so a reference to it
        // still points at the original.
        if (c->state().destroyRequested) continue;
        Component* copy = dst->AddComponent(c->Factory(), c->CppName());
        // The object is inactive here, so this only stores the flag and no OnEnable runs.
        copy->SetEnabled(c->enabled());
        remap.map[c.get()] = copy;
        pairs.push_back({c.get(), copy});
    }
    for (Transform* child : src->transform().children())
        CopyTree(child->sceneObject(), &dst->transform(), remap, pairs, activeFlags);
    return dst;
}

SceneObject* Instantiate(const SceneObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("Instantiate was given no template.");
        return nullptr;
    }
    TreeRemap remap;
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::vector<std::pair<SceneObject*, bool>> activeFlags;
    SceneObject* root = CopyTree(original, nullptr, remap, pairs, activeFlags);

    // Fields wait until the whole tree exists, because a component on the root may refer to an
    // object copied last. Copying earlier would find no map entry and leave the reference on the
    // original.
    for (auto& [src, dst] : pairs) {
        FieldList from, to;
        // VisitFields hands out writable pointers and so is not const; the source's fields are
        // only read from here.
        const_cast<Component*>(src)->VisitFields(from);
        dst->VisitFields(to);
        to.CopyFrom(from, remap);
    }

    if (parent) {
        root->transform().SetParent(parent, worldPositionStays);
    }
    // Children first (their parent is still inactive), then the root: the
    // whole tree wakes in one pass, parents before children.
    for (auto it = activeFlags.rbegin(); it != activeFlags.rend(); ++it)
        if (it->first != root) it->first->SetActive(it->second);
    root->SetActive(activeFlags.front().second);
    return root;
}

SceneObject* Instantiate(const SceneObject* original, const Vec3& position, const Quat& rotation, Transform* parent) {
    SceneObject* copy = Instantiate(original, parent);
    if (copy) {
        copy->transform().SetPosition(position);
        copy->transform().SetRotation(rotation);
    }
    return copy;
}

void Destroy(Object* target, float delay) { Engine::Current().Destroy(target, delay); }

void DontDestroyOnLoad(SceneObject* object) { Engine::Current().scenes().DontDestroyOnLoad(object); }
