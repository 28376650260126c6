/*
 * Resolves which mesh the collider stands for, preferring sharedMesh, and describes it by pointer
 * and version.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/render/mesh_filter.h"

REGISTER_COMPONENT(MeshCollider);

const Mesh* MeshCollider::mesh() const {
    if (Mesh* m = sharedMesh.get()) return m;
    if (auto* filter = GetComponent<MeshFilter>()) return filter->mesh.get();
    return nullptr;
}

ColliderShape MeshCollider::Describe() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.center = center;
    s.mesh = mesh();
    // The version makes the description compare unequal when the same mesh is edited in place,
    // which the pointer alone would not show.
    s.meshVersion = s.mesh ? s.mesh->version() : 0;
    return s;
}
