#include "platform/render/static_batch.h"

#include <cmath>
#include <map>
#include <tuple>

#include "platform/deform/bend_deformer.h"
#include "platform/object/asset.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/paint/paintable_texture.h"
#include "platform/render/box_bounds.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

REGISTER_COMPONENT(StaticBatch);

namespace StaticBatching {

namespace {

// Switched on itself and all the way up to root: drawn once root wakes,
// whether or not root is awake while it is built.
bool OnUnder(const SceneObject* o, const SceneObject* root) {
    for (; o && o != root; o = o->transform().parent() ? o->transform().parent()->sceneObject() : nullptr)
        if (!o->activeSelf()) return false;
    return true;
}

// The part's vertices in root's space. Normals go through the same upper
// 3 x 3 the lit shader turns them with, so each one comes out as it did.
void Append(Mesh& into, const Mesh& part, const Mat4& toRoot) {
    const auto first = static_cast<uint32_t>(into.positions.size());
    const glm::mat3 turn(toRoot);
    for (size_t i = 0; i < part.positions.size(); ++i) {
        into.positions.push_back(Vec3(toRoot * Vec4(part.positions[i], 1.f)));
        into.normals.push_back(i < part.normals.size() ? turn * part.normals[i] : Vec3(0.f));
        into.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : Vec2(0.f));
    }
    for (uint32_t index : part.indices) into.indices.push_back(first + index);
}

}  // namespace

int Combine(SceneObject* root, const std::string& meshPrefix, float patch) {
    if (!root) return 0;
    const Mat4 rootFromWorld = root->transform().worldToLocalMatrix();
    struct Batch {
        Material* material = nullptr;
        std::unique_ptr<Mesh> mesh = std::make_unique<Mesh>();
        std::vector<Vec3> castersMin, castersMax;
    };
    // Ordered by first use, so a build names its batches alike every time.
    std::map<std::tuple<Material*, int, int>, size_t> slots;
    std::vector<Batch> batches;
    int merged = 0;
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
        SceneObject* o = r->sceneObject();
        Material* material = r->sharedMaterial();
        auto* filter = o->GetComponent<MeshFilter>();
        Mesh* mesh = filter ? filter->mesh.get() : nullptr;
        if (!r->enabled() || !OnUnder(o, root) || !material || material->IsTransparent() || r->materialCount() > 1 ||
            !mesh || mesh->indices.empty() || o->GetComponent<PaintableTexture>() || o->GetComponent<BendDeformer>())
            continue;
        const Mat4 toRoot = rootFromWorld * o->transform().localToWorldMatrix();
        Vec3 lo, hi, rlo, rhi;
        mesh->Bounds(lo, hi);
        TransformBounds(toRoot, lo, hi, rlo, rhi);
        const Vec3 centre = (rlo + rhi) * 0.5f;
        const auto key = std::make_tuple(material, static_cast<int>(std::floor(centre.x / patch)),
                                         static_cast<int>(std::floor(centre.z / patch)));
        auto [slot, added] = slots.try_emplace(key, batches.size());
        if (added) batches.emplace_back().material = material;
        Batch& batch = batches[slot->second];
        Append(*batch.mesh, *mesh, toRoot);
        if (r->castShadows) {
            batch.castersMin.push_back(rlo);
            batch.castersMax.push_back(rhi);
        }
        r->SetEnabled(false);
        ++merged;
    }
    auto& assets = AssetLibrary::Current();
    for (size_t i = 0; i < batches.size(); ++i) {
        Batch& b = batches[i];
        b.mesh->MarkChanged();
        b.mesh->releaseAfterUpload = true;  // the parts keep the colliders; only the GPU draws the batch
        SceneObject* o = SceneObject::Create("Static Batch " + std::to_string(i + 1), &root->transform());
        o->AddComponent<MeshFilter>()->mesh.Reset(assets.Add(meshPrefix + std::to_string(i + 1), std::move(b.mesh)));
        auto* renderer = o->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(b.material);
        renderer->castShadows = false;  // the parts' own blobs, from the boxes below
        auto* batch = o->AddComponent<StaticBatch>();
        batch->castersMin = std::move(b.castersMin);
        batch->castersMax = std::move(b.castersMax);
    }
    return merged;
}

}  // namespace StaticBatching
