// Triggers on triangle meshes, tested by the world rather than through
// Bullet's pair cache (see OnMeshTriggerPath).
#include <algorithm>

#include "platform/physics/physics_world_impl.h"

using namespace physics_detail;

// The flag mirrors membership in the list, so a repeated call cannot enter the mesh twice and have
// its pairs tested twice.
void PhysicsWorld::Impl::AddMesh(ColliderEntry& e) {
    if (e.triangleMesh) return;
    e.triangleMesh = true;
    meshes.push_back(&e);
}

void PhysicsWorld::Impl::RemoveMesh(ColliderEntry& e) {
    if (!e.triangleMesh) return;
    e.triangleMesh = false;
    // The list holds plain pointers, so an entry has to leave it before it is destroyed.
    meshes.erase(std::remove(meshes.begin(), meshes.end(), &e), meshes.end());
}

void PhysicsWorld::Impl::AddConvex(ColliderEntry& e) {
    if (e.convexSlot != ColliderEntry::kNoSlot) return;
    // The size before the append is the index the new row will get. Entry and row point at each
    // other through this slot.
    e.convexSlot = convexes.size();
    ConvexRow& row = convexes.emplace_back();
    row.entry = &e;
    PlaceConvex(e);
}

void PhysicsWorld::Impl::RemoveConvex(ColliderEntry& e) {
    const size_t at = e.convexSlot;
    if (at == ColliderEntry::kNoSlot) return;
    e.convexSlot = ColliderEntry::kNoSlot;
    if (at >= convexes.size() || convexes[at].entry != &e) return;
    convexes[at] = convexes.back();
    convexes[at].entry->convexSlot = at;
    convexes.pop_back();
}

// Copies into the row what the pair tests read, so a scan over many shapes stays within the table.
// The copies do not follow the entry: after a change of position, layer, trigger flag or body, the
// row is stale until this runs again.
void PhysicsWorld::Impl::PlaceConvex(ColliderEntry& e) {
    if (e.convexSlot == ColliderEntry::kNoSlot || !e.object || !e.btShape) return;
    ConvexRow& row = convexes[e.convexSlot];
    const btCollisionShape& shape = *e.btShape;
    row.sphere = shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    // Whatever is not a sphere is read as a box, so only these two shapes may be in the table.
    row.half = row.sphere ? btVector3(0, 0, 0) : static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
    row.radius = row.sphere ? static_cast<const btSphereShape&>(shape).getRadius() : 0.f;
    row.frame = e.object->getWorldTransform();
    // Uses the broadphase box when the object has one; otherwise the bounds are computed from the
    // shape and its frame.
    if (const btBroadphaseProxy* proxy = e.object->getBroadphaseHandle()) {
        row.aabbMin = proxy->m_aabbMin;
        row.aabbMax = proxy->m_aabbMax;
    } else {
        shape.getAabb(row.frame, row.aabbMin, row.aabbMax);
    }
    row.trigger = e.isTrigger;
    row.layerBit = e.layerBit();
    row.body = e.body;
    row.collider = e.collider;
    row.id = e.collider->instanceId();
}

void PhysicsWorld::Impl::TestOnMesh(ColliderEntry& mesh, const btTransform& meshInverse, const ConvexRow& other) {
    // At least one side must be a trigger; two solids are not this path's concern.
    if (!other.trigger && !mesh.isTrigger) return;
    // What the layer matrix and bodies allow.
    if (mesh.body && mesh.body == other.body) return;
    if (!(owner._layerMatrix[mesh.layer] & other.layerBit)) return;
    // Moves the shape into the mesh's space, so the triangles can be used as stored. With no
    // rotation, a mesh at x = 10 and a shape at x = 12 give x = 2.
    const btTransform shapeInMesh = meshInverse * other.frame;
    const size_t triangles = mesh.meshIndices.size() / 3;
    bool touches;
    // A mesh with few triangles is tested directly on the entry's own vertex and index arrays; a
    // larger one goes through its Bullet concave shape.
    if (triangles <= kTrianglesOneByOne) {
        touches = ConvexTouchesTriangles(other.sphere, other.half, other.radius, shapeInMesh, mesh.meshVertices.data(),
                                         mesh.meshIndices.data(), triangles);
    } else {
        touches = ConvexTouchesMesh(*other.entry->btShape, shapeInMesh,
                                    *static_cast<const btConcaveShape*>(mesh.object->getCollisionShape()));
    }
    if (touches) RecordTested(&mesh, other);
}

void PhysicsWorld::Impl::PairTriggersWithMeshes() {
    // Pairs of which one side moved are tested; the others touch as they did.
    for (ColliderEntry* mesh : meshes) {
        const btBroadphaseProxy* own = mesh->object->getBroadphaseHandle();
        // Without a broadphase proxy the mesh has no bounds to compare, so it is passed over.
        if (!own) continue;
        const btTransform meshInverse = mesh->object->getWorldTransform().inverse();
        // Cheap box overlap on all three axes before the triangle test; boxes that just touch
        // count as near.
        auto near = [own](const ConvexRow& row) {
            return own->m_aabbMin.x() <= row.aabbMax.x() && row.aabbMin.x() <= own->m_aabbMax.x() &&
                   own->m_aabbMin.y() <= row.aabbMax.y() && row.aabbMin.y() <= own->m_aabbMax.y() &&
                   own->m_aabbMin.z() <= row.aabbMax.z() && row.aabbMin.z() <= own->m_aabbMax.z();
        };
        if (mesh->moved()) {
            // A new or moved mesh reads the whole table, in a line.
            for (const ConvexRow& row : convexes)
                if (near(row)) TestOnMesh(*mesh, meshInverse, row);
            // The full scan already covered the moved shapes, so going on would test those pairs
            // twice.
            continue;
        }
        // The mesh is at rest, so only shapes that moved can change whether they touch it. Moved
        // entries without a row in the convex table are skipped.
        for (ColliderEntry* other : movedEntries.items()) {
            if (other->convexSlot == ColliderEntry::kNoSlot) continue;
            const ConvexRow& row = convexes[other->convexSlot];
            if (near(row)) TestOnMesh(*mesh, meshInverse, row);
        }
    }
}
