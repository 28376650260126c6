#pragma once
#include "platform/object/object.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh.h"

// The exact triangles of a mesh: `sharedMesh` when set, otherwise the mesh
// of the object's MeshFilter. Ray hits report the texture coordinate of the
// point hit. The world keeps its own copy of the triangles and rebuilds it
// when the mesh's version changes. On a moving (non-kinematic) body the
// mesh's convex hull is used instead.
class MeshCollider : public Collider {
public:
    Ref<Mesh> sharedMesh;
    FIELDS(isTrigger, center, sharedMesh)

    // The mesh the collider is built from, or null.
    const Mesh* mesh() const;
    ColliderShape Describe() const override;
};
