/*
 * Files drawable components into four lists by kind and hands each list out in scene-search order.
 * Add and Remove choose the list by the component's real type and mark it unsorted when its
 * contents change. The getters go through Sorted, which sorts at most once after a batch of
 * changes. Both calls work on the component's own index slot, so they must be given the same one.
 */
#include "platform/render/render_registry.h"

#include <algorithm>

#include "platform/object/scene_object.h"
#include "platform/scene/find.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"

template <class T>
const std::vector<T*>& RenderRegistry::Sorted(List<T>& list) {
    // Callers get a reference to the live list: enabling or disabling an item of that kind while
    // walking it changes the vector under the loop.
    if (!list.sorted) list.items.Sort([](const T* a, const T* b) { return FoundBefore(a, b); });
    list.sorted = true;
    return list.items.items();
}

const std::vector<MeshRenderer*>& RenderRegistry::meshRenderers() { return Sorted(_meshes); }
const std::vector<SpriteRenderer*>& RenderRegistry::spriteRenderers() { return Sorted(_sprites); }
const std::vector<ParticleSystemRenderer*>& RenderRegistry::particleRenderers() { return Sorted(_particles); }
const std::vector<WorldText*>& RenderRegistry::worldTexts() { return Sorted(_texts); }

namespace {

// Files or unfiles an item; the list is out of order once it changed.
template <class L, class T>
void AddTo(L& list, T* item, size_t* index) {
    if (list.items.Add(item, index)) list.sorted = false;
}
template <class L, class T>
void RemoveFrom(L& list, T* item, size_t* index) {
    if (list.items.Remove(item, index)) list.sorted = false;
}

}  // namespace

void RenderRegistry::Add(Component* c, size_t* index) {
    if (auto* m = dynamic_cast<MeshRenderer*>(c)) AddTo(_meshes, m, index);
    else if (auto* s = dynamic_cast<SpriteRenderer*>(c)) AddTo(_sprites, s, index);
    else if (auto* p = dynamic_cast<ParticleSystemRenderer*>(c)) AddTo(_particles, p, index);
    else if (auto* t = dynamic_cast<WorldText*>(c)) AddTo(_texts, t, index);
}

void RenderRegistry::Remove(Component* c, size_t* index) {
    // The casts need the whole object: during a base class destructor they would give null and the
    // entry would stay listed.
    if (auto* m = dynamic_cast<MeshRenderer*>(c)) RemoveFrom(_meshes, m, index);
    else if (auto* s = dynamic_cast<SpriteRenderer*>(c)) RemoveFrom(_sprites, s, index);
    else if (auto* p = dynamic_cast<ParticleSystemRenderer*>(c)) RemoveFrom(_particles, p, index);
    else if (auto* t = dynamic_cast<WorldText*>(c)) RemoveFrom(_texts, t, index);
}

void RenderRegistry::Shutdown() {
    // The sorted flags can stay as they are: an empty list is in order, and the next Add that
    // changes it clears the flag.
    _meshes.items.Clear();
    _sprites.items.Clear();
    _particles.items.Clear();
    _texts.items.Clear();
}
