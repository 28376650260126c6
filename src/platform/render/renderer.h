#pragma once
#include <vector>

#include "platform/object/component.h"
#include "platform/object/scene_object.h"
#include "platform/render/material.h"
#include "platform/util/indexed_list.h"

// What every drawn thing shares: its materials and whether it is drawn.
// `sharedMaterials` are the materials as set (shared with other renderers);
// GetMaterial/material() first give this renderer a copy of its own, so a
// colour set on one brush's bristles does not repaint every other brush
// that shares the asset. The copies live in the asset library as
// "<name> (Instance <id>)" and go when the renderer goes.
class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    std::vector<Ref<Material>> sharedMaterials;
    int sortingOrder = 0;

    Material* sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0].get(); }
    void SetSharedMaterial(Material* m);

    // This renderer's own copy of material `index` (made on first use);
    // none when the slot is out of range or empty.
    Material* GetMaterial(size_t index);
    Material* material() { return GetMaterial(0); }
    void SetMaterial(Material* m) { SetSharedMaterial(m); }
    std::vector<Material*> materials();
    size_t materialCount() const { return sharedMaterials.size(); }

    bool isVisible() const { return isActiveAndEnabled(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    size_t _drawIndex = static_cast<size_t>(-1);  // its place in the render registry
    std::vector<Ref<Material>> _instances;  // copies this renderer made and owns
    // Every renderer alive, active or not (a disabled copy may draw later),
    // so a renderer leaving with copies asks a list instead of the scene.
    static IndexedList<Renderer>& Alive();
    size_t _aliveIndex = IndexedList<Renderer>::kNowhere;
};
