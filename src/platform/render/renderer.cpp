/*
 * Gives each renderer private material copies on demand and keeps it in two lists. The constructor
 * and destructor maintain the list of living renderers, while OnEnable and OnDisable maintain the
 * draw registry. GetMaterial replaces a shared slot with a copy recorded in _instances, and
 * OnDestroy removes those copies from the asset library unless another living renderer still uses
 * them.
 */
#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/render/render_registry.h"

IndexedList<Renderer>& Renderer::Alive() {
    // Built on the first call, so a renderer constructed during static initialisation still finds
    // a ready list.
    static IndexedList<Renderer> alive;
    return alive;
}

Renderer::Renderer() { Alive().Add(this, &_aliveIndex); }

Renderer::~Renderer() { Alive().Remove(this, &_aliveIndex); }

void Renderer::SetSharedMaterial(Material* m) {
    // Only slot 0 is replaced; further slots keep their materials.
    if (sharedMaterials.empty()) sharedMaterials.emplace_back();
    sharedMaterials[0].Reset(m);
}

Material* Renderer::GetMaterial(size_t index) {
    if (index >= sharedMaterials.size()) return nullptr;
    Material* current = sharedMaterials[index].get();
    if (!current) return nullptr;
    // A copy made earlier is returned as it is, so repeated calls do not pile up copies. An
    // instance that came from another renderer is not in this list and is copied again.
    for (auto& own : _instances)
        if (own == current) return current;
    // The slot number keeps two slots with the same material apart: "Wood" in slots 0 and 1 of
    // renderer 12 becomes "Wood (Instance 12.0)" and "Wood (Instance 12.1)".
    std::string name = current->assetName() + " (Instance " + std::to_string(instanceId()) + "." +
                       std::to_string(index) + ")";
    auto* copy = AssetLibrary::Current().Create<Material>(name);
    copy->CopyPropertiesFrom(*current);
    _instances.emplace_back(copy);
    sharedMaterials[index].Reset(copy);
    return copy;
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    // Empty slots give null entries, so positions match sharedMaterials. Asking for the list makes
    // a copy for every filled slot.
    for (size_t i = 0; i < sharedMaterials.size(); ++i) out.push_back(GetMaterial(i));
    return out;
}

void Renderer::OnEnable() { RenderRegistry::Current().Add(this, &_drawIndex); }

void Renderer::OnDisable() {
    if (auto* r = RenderRegistry::Find()) r->Remove(this, &_drawIndex);
}

void Renderer::OnDestroy() {
    // Most renderers never made a copy of their own: nothing to look after,
    // and no walk over every renderer on the way out.
    if (_instances.empty() || !Engine::CurrentOrNull()) return;
    // A copy of this object (Instantiate) may still draw with our instance; keep it for them.
    const auto& others = Alive().items();
    auto& lib = AssetLibrary::Current();
    for (auto& own : _instances) {
        if (!own) continue;
        // Renderers already due for destruction do not count as users, or two leaving together
        // could each keep the copy for the other.
        bool used = std::any_of(others.begin(), others.end(), [&](Renderer* r) {
            return r != this && !r->state().destroyRequested &&
                   std::any_of(r->sharedMaterials.begin(), r->sharedMaterials.end(), [&](auto& m) { return m == own; });
        });
        if (!used) lib.Remove(own->assetName());
    }
    _instances.clear();
}
