#pragma once
#include <cstddef>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/loop/engine_module.h"
#include "platform/util/indexed_list.h"

class Component;
class MeshRenderer;
class SpriteRenderer;
class ParticleSystemRenderer;
class WorldText;

// The enabled drawn things of each kind, so a frame is drawn without
// searching the scene. Each enters on enable and leaves on disable by a
// stored index; a list asked for is in the order a search of the scene
// would give (by object, then by place on the object), sorted again only
// after it changed.
class RenderRegistry : public EngineModule {
public:
    static RenderRegistry& Current() { return Engine::Current().Module<RenderRegistry>(); }
    static RenderRegistry* Find() {
        Engine* e = Engine::CurrentOrNull();
        return e ? e->FindModule<RenderRegistry>() : nullptr;
    }

    const std::vector<MeshRenderer*>& meshRenderers();
    const std::vector<SpriteRenderer*>& spriteRenderers();
    const std::vector<ParticleSystemRenderer*>& particleRenderers();
    const std::vector<WorldText*>& worldTexts();

    // Files the component under its kind (other kinds are ignored); `index`
    // is the component's own slot for its place in the list.
    void Add(Component* c, size_t* index);
    void Remove(Component* c, size_t* index);

    void Shutdown() override;

private:
    // A kind's list, and whether it is still in the order of a scene search.
    template <class T>
    struct List {
        IndexedList<T> items;
        bool sorted = true;
    };
    template <class T>
    const std::vector<T*>& Sorted(List<T>& list);

    List<MeshRenderer> _meshes;
    List<SpriteRenderer> _sprites;
    List<ParticleSystemRenderer> _particles;
    List<WorldText> _texts;
};
