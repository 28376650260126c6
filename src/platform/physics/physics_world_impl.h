#pragma once
// Bullet-side state of the physics world; only the physics sources see it.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <compare>
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/math.h"
#include "platform/object/object_pool.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/trigger_mesh_algorithm.h"
#include "platform/util/indexed_list.h"

class Transform;
class SceneObject;

namespace physics_detail {

// What a Bullet object's user index says it stands for.
enum ProxyKind : int {
    kNoProxy = 0,
    kColliderProxy = 1,
    kBodyProxy = 2,
    kQueryProxy = 3,
    kRetiredProxy = 4,  // its collider is gone; waits to leave Bullet
    kLeavingProxy = 5,  // leaves Bullet in this sync
};
// Retired objects taken out of Bullet in one sync, at most.
constexpr size_t kRetiredPerSync = 128;

// Pairs with a trigger count as overlapping from contact (zero distance);
// solid pairs report contacts within this offset, as resting bodies sit
// at a hair's distance from the ground.
constexpr float kTriggerSlop = 1e-4f;
constexpr float kContactOffset = 0.01f;

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

struct Pose {
    Vec3 position{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    Vec3 scale{1.f};
};

// World poses of transforms, composed once per parent within one sync.
class PoseCache {
public:
    Pose World(const Transform& t);

private:
    // Direct-mapped: siblings (the nodes of one tape strip) share a slot.
    struct Slot {
        const Transform* parent = nullptr;
        Pose pose;
    };
    Slot _slots[64];
};
Pose WorldPose(const Transform& t);

struct BodyEntry;
struct PairRecord;

struct PairKey {
    uint64_t a = 0, b = 0;
    auto operator<=>(const PairKey&) const = default;
};

struct ColliderEntry {
    // Entries come and go with their colliders, by the hundred in a rip.
    static void* operator new(std::size_t bytes) { return ObjectPool::Allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) { ObjectPool::Release(block, bytes); }

    Collider* collider = nullptr;
    // The collider's object and transform, fixed for its life: the sync
    // reads them for every collider without going through the component.
    const SceneObject* owner = nullptr;
    const Transform* transform = nullptr;
    BodyEntry* body = nullptr;  // the attached body's entry
    int childIndex = -1;        // index in the body's compound (solid parts of moving bodies)

    // The values the Bullet side was built from.
    ColliderShape shape;
    Vec3 scale{1.f};
    int layer = 0;
    bool isTrigger = false;
    const Transform* parent = nullptr;

    bool needsRebuild = true;
    // Pose or shape changed: its pairs need the narrowphase this step. It is
    // then listed in the world's moved list, at this place.
    size_t movedSlot = IndexedList<ColliderEntry>::kNowhere;
    bool moved() const { return movedSlot != IndexedList<ColliderEntry>::kNowhere; }
    Vec3 framePosition{0.f};
    Quat frameRotation{1.f, 0.f, 0.f, 0.f};
    bool framed = false;
    uint64_t syncedAt = 0;  // the transforms' change count when the frame was taken

    std::unique_ptr<btCollisionShape> btShape;  // null: nothing to collide with (no mesh, bad mesh)
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<btScalar> meshVertices;  // scaled to the transform's lossy scale
    std::vector<int> meshIndices;
    std::vector<Vec2> meshUvs;
    std::unique_ptr<btCollisionObject> object;  // when the collider stands alone
    bool triangleMesh = false;  // stands alone as a triangle mesh (in the world's mesh list)
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);
    size_t convexSlot = kNoSlot;  // stands alone as a box or sphere: its row in the world's convex table

    // Where it sits in the world's list (swap-removed), and the touching
    // pairs it is a side of (each knows its slot here, so it leaves in O(1)).
    size_t listIndex = 0;
    std::vector<PairRecord*, PoolAllocator<PairRecord*>> pairs;

    uint32_t layerBit() const { return 1u << layer; }
};
static_assert(alignof(ColliderEntry) <= 16, "the object pool hands out 16-byte aligned blocks");

struct BodyEntry {
    Rigidbody* rb = nullptr;
    bool needsRebuild = true;

    // The values the Bullet body was built from.
    float mass = 1.f;
    float drag = 0.f;
    float angularDrag = 0.f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    // Moved by Bullet (a compound of its solid parts) rather than by its transform.
    bool dynamic() const { return !isKinematic; }

    std::vector<ColliderEntry*> parts;     // every collider attached
    std::vector<ColliderEntry*> children;  // compound children, by child index
    uint32_t layerBits = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;
    std::unique_ptr<btRigidBody> body;
    Vec3 writtenPosition{0.f};
    Quat writtenRotation{1.f, 0.f, 0.f, 0.f};
};

// Two colliders touching at the end of a step; `a` has the lower id.
// Contact normals point from b towards a.
struct PairRecord {
    PairKey key;
    Collider* a = nullptr;
    Collider* b = nullptr;
    ColliderEntry* ea = nullptr;
    ColliderEntry* eb = nullptr;
    bool trigger = false;
    bool announced = false;  // enter delivered (exit is owed)
    bool freshSide = false;  // found by a test because a side was fresh (moved, or on a moving body)
    size_t slotA = 0, slotB = 0;  // in ea->pairs and eb->pairs
    std::vector<ContactPoint> contacts;
};

// Runs the narrowphase for every pair our filter let through, whatever
// Bullet thinks of static and kinematic objects, but skips pairs whose two
// sides have not moved since their last test: their manifold still holds.
// Its near callback also collects what the tested pairs touch, so only
// pairs that can have changed are looked at after the step.
class PairDispatcher : public btCollisionDispatcher {
public:
    PairDispatcher(btCollisionConfiguration* config, PhysicsWorld::Impl& impl);
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

    PhysicsWorld::Impl& impl;
    btManifoldArray scratch;
};

// What the mesh pass reads of a standalone box or sphere, kept in one
// table so a mesh arriving under hundreds of them reads rows in a line
// rather than an entry, an object and a shape apiece.
struct ConvexRow {
    btTransform frame;           // world
    btVector3 aabbMin, aabbMax;  // Bullet's box of it
    btVector3 half;              // a box's half extents with margin
    float radius = 0.f;          // a sphere's
    bool sphere = false;
    bool trigger = false;
    uint32_t layerBit = 0;
    const BodyEntry* body = nullptr;
    ColliderEntry* entry = nullptr;
    Collider* collider = nullptr;
    uint64_t id = 0;
};

// Pairs of a trigger box or sphere with a standalone triangle mesh (a tape
// node on the wall) never enter Bullet's pair cache: the world tests them
// itself after Bullet's pass, the moved triggers against the few meshes and
// a moved or new mesh against what its box holds. A wall swapped in under
// hundreds of nodes then costs a tree query and a triangle test a node,
// not a Bullet pair, algorithm and manifold each.
inline bool ConvexOnMesh(const ColliderEntry& convex, const ColliderEntry& mesh) {
    return mesh.triangleMesh && convex.object && convex.btShape && IsBoxOrSphere(convex.btShape->getShapeType()) &&
           (convex.isTrigger || mesh.isTrigger);
}
inline bool OnMeshTriggerPath(const ColliderEntry& a, const ColliderEntry& b) {
    return ConvexOnMesh(a, b) || ConvexOnMesh(b, a);
}
// The same read from the broadphase proxies' group bits (our pair filter
// replaces Bullet's use of them), so Bullet's tree can turn those pairs away
// without reading either side's object: a wall arriving under hundreds of
// nodes meets each in the tree.
constexpr int kMeshGroup = 1 << 8;     // a standalone triangle mesh
constexpr int kConvexGroup = 1 << 9;   // a standalone box or sphere
constexpr int kTriggerGroup = 1 << 10;
inline int GroupOf(const ColliderEntry& e) {
    int group = btBroadphaseProxy::StaticFilter;
    if (e.triangleMesh) group |= kMeshGroup;
    if (e.btShape && IsBoxOrSphere(e.btShape->getShapeType())) group |= kConvexGroup;
    if (e.isTrigger) group |= kTriggerGroup;
    return group;
}
inline bool OnMeshTriggerPath(int groupA, int groupB) {
    const bool meshAndConvex =
        ((groupA & kMeshGroup) && (groupB & kConvexGroup)) || ((groupB & kMeshGroup) && (groupA & kConvexGroup));
    return meshAndConvex && ((groupA | groupB) & kTriggerGroup);
}

// A pair is re-tested when a side moved or belongs to a moving body; other
// pairs keep last step's result.
inline bool IsFresh(const ColliderEntry* e) { return e->moved() || e->childIndex >= 0; }

// Bullet's pair cache walks every pair of the world for each object taken
// out. Objects leaving in one frame are retired instead (invisible to pairs
// and queries) and taken out together: one walk over the pairs drops all of
// theirs, and the per-object walks are skipped, as nothing is left to find.
class BatchedPairCache : public btHashedOverlappingPairCache {
public:
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
        if (!pairsAlreadyDropped) btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
    }
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
        if (!pairsAlreadyDropped) btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
    }
    bool pairsAlreadyDropped = false;
};

// A Bullet object whose collider is gone, with what its shape is built on,
// waiting to be taken out of the world with the others of its frame.
struct RetiredObject {
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    bool fresh = true;  // retired since the last sync
};

class LayerFilter : public btOverlapFilterCallback {
public:
    explicit LayerFilter(PhysicsWorld::Impl& impl) : _impl(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

private:
    PhysicsWorld::Impl& _impl;
};

}  // namespace physics_detail

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    PhysicsWorld& owner;
    // Bullet's pools default to 4,096 contact manifolds and pair algorithms
    // each, 4.4 MB filled in at start. The busiest level (a wall of tape
    // pulled off) keeps about 1,700 pairs touching; pairs past the pool
    // still work, each allocated on the heap.
    static constexpr int kContactPoolSize = 2048;
    btDefaultCollisionConfiguration config;
    physics_detail::PairDispatcher dispatcher;
    physics_detail::TriggerMeshAlgorithms triggerMeshes;
    physics_detail::BatchedPairCache pairCache;
    btDbvtBroadphase broadphase;
    bool autoSyncTransforms = true;
    physics_detail::LayerFilter filter;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;

    std::vector<std::unique_ptr<physics_detail::ColliderEntry>> colliders;
    std::vector<std::unique_ptr<physics_detail::BodyEntry>> bodies;
    // Touching pairs. A step looks only at the pairs of colliders that
    // moved (and of moving bodies), so its cost follows what changed, not
    // how many pairs rest. Each pair is listed by both its sides and found
    // through the side with fewer pairs (a tape node has one or two, even
    // on a wall touching hundreds); the records are pooled, so pairs
    // coming and going by the hundred allocate and hash nothing.
    size_t pairCount = 0;
    std::vector<std::unique_ptr<physics_detail::PairRecord[]>> pairChunks;
    std::vector<physics_detail::PairRecord*> freePairs;
    std::vector<physics_detail::PairRecord*> solidPairs;  // the solid pairs among them, by key
    physics_detail::PairRecord* FindPair(const physics_detail::ColliderEntry* a, const physics_detail::ColliderEntry* b,
                                         const physics_detail::PairKey& key) const;
    void AddPair(physics_detail::PairRecord&& r);
    // Unlinks the pair from its sides (except those about to drop all their
    // pairs) and returns its record to the pool.
    void ErasePair(physics_detail::PairRecord* p, const physics_detail::ColliderEntry* keepA = nullptr,
                   const physics_detail::ColliderEntry* keepB = nullptr);
    IndexedList<physics_detail::ColliderEntry> movedEntries;  // those with `moved()` set
    void MarkMoved(physics_detail::ColliderEntry& e) { movedEntries.Add(&e, &e.movedSlot); }
    void UnmarkMoved(physics_detail::ColliderEntry& e) { movedEntries.Remove(&e, &e.movedSlot); }
    bool silent = false;
    // While callbacks run, exits caused by them wait until the current
    // callback round is over, so nobody hears an exit before its enter.
    int delivering = 0;
    struct OwedExit {
        Ref<Collider> receiver;
        Ref<Collider> departed;
    };
    std::vector<OwedExit> owedExits;
    std::vector<OwedExit> paying;  // the round being paid (both keep their room: a rip owes hundreds)
    void PayOwedExits();

    // Sync (physics_sync.cpp).
    // applyMoves: a physics step (pending MovePosition). posesToo: false
    // brings only new and changed colliders in (queries without auto sync).
    void Sync(bool applyMoves, bool posesToo = true);
    // The transforms' change count when every collider's pose was last
    // checked: while it stands, no pose can be out of date.
    uint64_t posedThrough = 0;
    void Rebuild(physics_detail::ColliderEntry& e, const ColliderShape& shape, const Vec3& scale, int layer);
    void Detach(physics_detail::ColliderEntry& e);
    // Objects out of the world's pairs and queries, not yet out of Bullet.
    std::vector<physics_detail::RetiredObject> retired;
    void Retire(physics_detail::ColliderEntry& e);
    void RemoveRetired(bool all);
    void BuildShape(physics_detail::ColliderEntry& e, bool convex);
    void RebuildBody(physics_detail::BodyEntry& b, physics_detail::PoseCache& poses);
    void ApplyBodySettings(physics_detail::BodyEntry& b);
    void WriteBack();
    void MarkAllForRebuild();

    // Pairs and callbacks (physics_events.cpp).
    std::vector<physics_detail::PairRecord> tested;  // filled during collision detection
    void CollectManifold(const btPersistentManifold& m);
    void UpdatePairs();
    void DeliverEvent(int kind, const physics_detail::PairKey& key, Collider* a, Collider* b,
                      const std::vector<ContactPoint>& contacts);
    // Drops the collider's pairs; the other sides are owed an exit.
    void ForgetPairs(Collider* collider);
    void Deliver(Collider* receiver, const std::function<void(Component*)>& call);

    // Lookups.
    physics_detail::ColliderEntry* EntryOf(const btCollisionObject* o, int childIndex) const;
    // What the layer matrix and bodies allow; ShouldPair also leaves out the
    // pairs the world tests itself.
    bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;

    // Triggers on triangle meshes (mesh_trigger_pairs.cpp).
    std::vector<physics_detail::ColliderEntry*> meshes;  // standalone triangle meshes
    void AddMesh(physics_detail::ColliderEntry& e);
    void RemoveMesh(physics_detail::ColliderEntry& e);
    void PairTriggersWithMeshes();
    std::vector<physics_detail::ConvexRow> convexes;  // standalone boxes and spheres
    void AddConvex(physics_detail::ColliderEntry& e);
    void RemoveConvex(physics_detail::ColliderEntry& e);
    void PlaceConvex(physics_detail::ColliderEntry& e);  // its frame and box changed
    // Meshes up to this size are tested triangle by triangle, not through their tree.
    static constexpr size_t kTrianglesOneByOne = 16;
    void TestOnMesh(physics_detail::ColliderEntry& mesh, const btTransform& meshInverse,
                    const physics_detail::ConvexRow& other);
    // A trigger pair of a mesh and a box or sphere, found touching.
    void RecordTested(physics_detail::ColliderEntry* mesh, const physics_detail::ConvexRow& other);
};
