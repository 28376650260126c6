#include "platform/render/render_registry.h"

#include <algorithm>

#include "platform/object/scene_object.h"
#include "platform/scene/find.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"

namespace {

constexpr size_t kNowhere = static_cast<size_t>(-1);


}  // namespace

template <class T>
void RenderRegistry::AddTo(List<T>& list, T* item, size_t* index) {
    if (*index < list.items.size() && list.items[*index] == item) return;
    *index = list.items.size();
    list.items.push_back(item);
    list.slots.push_back(index);
    list.sorted = false;
}

template <class T>
void RenderRegistry::RemoveFrom(List<T>& list, T* item, size_t* index) {
    const size_t at = *index;
    if (at >= list.items.size() || list.items[at] != item) return;
    list.items[at] = list.items.back();
    list.slots[at] = list.slots.back();
    *list.slots[at] = at;
    list.items.pop_back();
    list.slots.pop_back();
    list.sorted = false;
    *index = kNowhere;
}

template <class T>
const std::vector<T*>& RenderRegistry::Sorted(List<T>& list) {
    if (list.sorted) return list.items;
    std::vector<size_t> order(list.items.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return FoundBefore(list.items[a], list.items[b]); });
    std::vector<T*> items(order.size());
    std::vector<size_t*> slots(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        items[i] = list.items[order[i]];
        slots[i] = list.slots[order[i]];
        *slots[i] = i;
    }
    list.items.swap(items);
    list.slots.swap(slots);
    list.sorted = true;
    return list.items;
}

const std::vector<MeshRenderer*>& RenderRegistry::meshRenderers() { return Sorted(_meshes); }
const std::vector<SpriteRenderer*>& RenderRegistry::spriteRenderers() { return Sorted(_sprites); }
const std::vector<ParticleSystemRenderer*>& RenderRegistry::particleRenderers() { return Sorted(_particles); }
const std::vector<WorldText*>& RenderRegistry::worldTexts() { return Sorted(_texts); }

void RenderRegistry::Add(Component* c, size_t* index) {
    if (auto* m = dynamic_cast<MeshRenderer*>(c)) AddTo(_meshes, m, index);
    else if (auto* s = dynamic_cast<SpriteRenderer*>(c)) AddTo(_sprites, s, index);
    else if (auto* p = dynamic_cast<ParticleSystemRenderer*>(c)) AddTo(_particles, p, index);
    else if (auto* t = dynamic_cast<WorldText*>(c)) AddTo(_texts, t, index);
}

void RenderRegistry::Remove(Component* c, size_t* index) {
    if (auto* m = dynamic_cast<MeshRenderer*>(c)) RemoveFrom(_meshes, m, index);
    else if (auto* s = dynamic_cast<SpriteRenderer*>(c)) RemoveFrom(_sprites, s, index);
    else if (auto* p = dynamic_cast<ParticleSystemRenderer*>(c)) RemoveFrom(_particles, p, index);
    else if (auto* t = dynamic_cast<WorldText*>(c)) RemoveFrom(_texts, t, index);
}

void RenderRegistry::Shutdown() {
    auto clear = [](auto& list) {
        for (size_t* slot : list.slots) *slot = kNowhere;
        list.items.clear();
        list.slots.clear();
    };
    clear(_meshes);
    clear(_sprites);
    clear(_particles);
    clear(_texts);
}
