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

void PhysicsWorld::Impl::TestOnMesh(ColliderEntry& mesh, ColliderEntry& other) {
    if (&mesh == &other || !ConvexOnMesh(other, mesh)) return;
    const btCollisionObject* m = mesh.object.get();
    const btCollisionObject* o = other.object.get();
    if (!PairAllowed(m, o)) return;
    if (ConvexTouchesMesh(*o->getCollisionShape(), o->getWorldTransform(),
                          *static_cast<const btConcaveShape*>(m->getCollisionShape()), m->getWorldTransform()))
        RecordTested(&mesh, &other, true);
}

void PhysicsWorld::Impl::PairTriggersWithMeshes() {
    // Pairs of which one side moved are tested; the others touch as they did.
    for (ColliderEntry* mesh : meshes) {
        const btBroadphaseProxy* own = mesh->object->getBroadphaseHandle();
        if (!own) continue;
        if (mesh->moved) {
            meshScratch.clear();
            InBox query;
            query.out = &meshScratch;
            broadphase.aabbTest(own->m_aabbMin, own->m_aabbMax, query);
            for (ColliderEntry* other : meshScratch) TestOnMesh(*mesh, *other);
            continue;
        }
        for (ColliderEntry* other : movedEntries) {
            const btBroadphaseProxy* theirs = other->object ? other->object->getBroadphaseHandle() : nullptr;
            if (theirs && BoxesOverlap(*own, *theirs)) TestOnMesh(*mesh, *other);
        }
    }
}
