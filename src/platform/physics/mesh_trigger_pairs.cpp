// Triggers on triangle meshes, tested by the world rather than through
// Bullet's pair cache (see OnMeshTriggerPath).
#include <algorithm>

#include "platform/physics/physics_world_impl.h"

using namespace physics_detail;

namespace {

bool BoxesOverlap(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    return a.m_aabbMin.x() <= b.m_aabbMax.x() && b.m_aabbMin.x() <= a.m_aabbMax.x() &&
           a.m_aabbMin.y() <= b.m_aabbMax.y() && b.m_aabbMin.y() <= a.m_aabbMax.y() &&
           a.m_aabbMin.z() <= b.m_aabbMax.z() && b.m_aabbMin.z() <= a.m_aabbMax.z();
}

// The colliders whose boxes meet a box, from Bullet's tree.
struct InBox : btBroadphaseAabbCallback {
    std::vector<ColliderEntry*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kColliderProxy) out->push_back(static_cast<ColliderEntry*>(o->getUserPointer()));
        return true;
    }
};

}  // namespace

void PhysicsWorld::Impl::AddMesh(ColliderEntry& e) {
    if (e.triangleMesh) return;
    e.triangleMesh = true;
    meshes.push_back(&e);
}

void PhysicsWorld::Impl::RemoveMesh(ColliderEntry& e) {
    if (!e.triangleMesh) return;
    e.triangleMesh = false;
    meshes.erase(std::remove(meshes.begin(), meshes.end(), &e), meshes.end());
}

void PhysicsWorld::Impl::TestOnMesh(ColliderEntry& mesh, const btTransform& meshInverse, ColliderEntry& other) {
    if (&mesh == &other || !ConvexOnMesh(other, mesh)) return;
    // What the layer matrix and bodies allow (one side is a trigger).
    if (mesh.body && mesh.body == other.body) return;
    if (!(owner._layerMatrix[mesh.layer] & other.layerBit())) return;
    const btCollisionObject& o = *other.object;
    const btTransform shapeInMesh = meshInverse * o.getWorldTransform();
    const size_t triangles = mesh.meshIndices.size() / 3;
    const bool touches =
        triangles <= kTrianglesOneByOne
            ? ConvexTouchesTriangles(*o.getCollisionShape(), shapeInMesh, mesh.meshVertices.data(),
                                     mesh.meshIndices.data(), triangles)
            : ConvexTouchesMesh(*o.getCollisionShape(), shapeInMesh,
                                *static_cast<const btConcaveShape*>(mesh.object->getCollisionShape()));
    if (touches) RecordTested(&mesh, &other, true, true);
}

void PhysicsWorld::Impl::PairTriggersWithMeshes() {
    // Pairs of which one side moved are tested; the others touch as they did.
    for (ColliderEntry* mesh : meshes) {
        const btBroadphaseProxy* own = mesh->object->getBroadphaseHandle();
        if (!own) continue;
        const btTransform meshInverse = mesh->object->getWorldTransform().inverse();
        if (mesh->moved) {
            meshScratch.clear();
            InBox query;
            query.out = &meshScratch;
            broadphase.aabbTest(own->m_aabbMin, own->m_aabbMax, query);
            for (ColliderEntry* other : meshScratch) TestOnMesh(*mesh, meshInverse, *other);
            continue;
        }
        for (ColliderEntry* other : movedEntries) {
            const btBroadphaseProxy* theirs = other->object ? other->object->getBroadphaseHandle() : nullptr;
            if (theirs && BoxesOverlap(*own, *theirs)) TestOnMesh(*mesh, meshInverse, *other);
        }
    }
}
