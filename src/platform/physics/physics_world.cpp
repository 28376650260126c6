/*
 * Ties collider and body components to Bullet, runs the physics step and decides which pairs
 * Bullet may test. Adding a component only makes an entry and flags work; the next Sync builds the
 * Bullet shapes and objects. A step syncs poses into Bullet, simulates or just detects overlaps,
 * writes body poses back and then updates the pairs. During detection the filter refuses pairs by
 * layer, body and kind, the dispatcher skips pairs in which nothing moved, and the near callback
 * hands the remaining manifolds to the Impl. A component's `_entry` marks its membership and must
 * be cleared before the entry is freed.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/physics/physics_world_impl.h"

using namespace physics_detail;

namespace {
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = PhysicsWorld::Impl::kContactPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = PhysicsWorld::Impl::kContactPoolSize;
    return info;
}
}  // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld& o)
    : owner(o),
      config(PoolSizes()),
      dispatcher(&config, *this),
      triggerMeshes(dispatcher, config),
      broadphase(&pairCache),
      filter(*this),
      world(&dispatcher, &broadphase, &solver, &config) {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Static colliders are asleep to Bullet; the sync refreshes the boxes of
    // the ones that moved, so a level full of tape nodes costs nothing idle.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(ToBt(o._gravity));
}

// The entries own the Bullet objects, so each object leaves the world before its entry is freed.
// Clearing `_entry` lets a component outlive the world: a later RemoveCollider or RemoveBody sees
// null and returns.
PhysicsWorld::Impl::~Impl() {
    RemoveRetired(true);
    for (auto& b : bodies) {
        if (b->body) world.removeRigidBody(b->body.get());
        b->rb->_entry = nullptr;
    }
    for (auto& e : colliders) {
        if (e->object) world.removeCollisionObject(e->object.get());
        e->collider->_entry = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Current() { return Engine::Current().Module<PhysicsWorld>(); }

PhysicsWorld::PhysicsWorld() {
    std::fill(std::begin(_layerMatrix), std::end(_layerMatrix), 0xFFFFFFFFu);
    _impl = std::make_unique<Impl>(*this);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Shutdown() {
    // Whatever is torn down now says goodbye to nobody.
    _impl->silent = true;
}

// ---- membership --------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* collider) {
    if (!collider || collider->_entry) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = collider;
    entry->owner = collider->sceneObject();
    entry->transform = &collider->transform();
    collider->_entry = entry.get();
    // Taken before the push, so it equals the slot the entry is about to fill.
    entry->listIndex = _impl->colliders.size();
    _impl->MarkMoved(*entry);  // entries start out moved
    _impl->colliders.push_back(std::move(entry));
    // Room to retire every collider at once, made as they come: a rip
    // retiring hundreds in one frame then grows nothing in that frame.
    auto& retired = _impl->retired;
    // Doubling keeps regrowth rare: the first collider asks for room for 2, the third for 6, the
    // seventh for 14.
    if (retired.capacity() < _impl->colliders.size()) retired.reserve(2 * _impl->colliders.size());
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
    if (!collider || !collider->_entry) return;
    ColliderEntry* e = collider->_entry;

    // Exits owed to the other sides; delivered once this collider is gone.
    _impl->ForgetPairs(collider);

    // Moves the Bullet object and its shape to the retired list, so the entry can be freed below
    // while Bullet still holds the object. A later sync takes it out.
    _impl->Detach(*e);
    // Cleared before any exit is paid, so this collider no longer counts as a receiver.
    collider->_entry = nullptr;
    _impl->UnmarkMoved(*e);
    auto& list = _impl->colliders;
    const size_t at = e->listIndex;
    if (at < list.size() && list[at].get() == e) {
        // Fills the gap with the last entry, so removal needs no search but list order is not
        // kept. With five entries, removing slot 1 moves slot 4 there and sets its `listIndex` to
        // 1. Removing the last one swaps it with itself.
        std::swap(list[at], list.back());
        list[at]->listIndex = at;
        list.pop_back();
    }

    if (_impl->delivering == 0) _impl->PayOwedExits();
}

void PhysicsWorld::Impl::PayOwedExits() {
    // Never nested: exits owed by its own callbacks wait in `owedExits`
    // for the next round (`delivering` keeps removals from paying).
    if (!paying.empty()) return;
    ++delivering;
    while (!owedExits.empty()) {
        // `paying` is empty here, so the swap leaves `owedExits` empty. Callbacks can append to it
        // without disturbing the loop below.
        paying.swap(owedExits);
        for (auto& o : paying) {
            Collider* receiver = o.receiver.get();
            Collider* departed = o.departed.get();
            // An earlier callback may have removed the receiver. The departed side is not asked
            // for an entry, since RemoveCollider has already cleared it.
            if (!receiver || !departed || !receiver->_entry) continue;
            Deliver(receiver, [departed](Component* c) { c->OnTriggerExit(departed); });
        }
        paying.clear();
    }
    --delivering;
}

bool PhysicsWorld::Contains(const Collider* collider) const { return collider && collider->_entry; }

void PhysicsWorld::AddBody(Rigidbody* body) {
    if (!body || body->_entry) return;
    auto entry = std::make_unique<BodyEntry>();
    entry->rb = body;
    entry->isKinematic = body->isKinematic;
    body->_entry = entry.get();
    _impl->bodies.push_back(std::move(entry));
    // Colliders on the object and below now belong to it.
    for (auto& e : _impl->colliders)
        if (e->collider->transform().IsChildOf(&body->transform())) e->needsRebuild = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* body) {
    if (!body || !body->_entry) return;
    BodyEntry* b = body->_entry;
    if (b->body) {
        // Kept on the component because RebuildBody starts a new Bullet body from these values; a
        // body added again goes on at its old speed.
        body->_velocity = FromBt(b->body->getLinearVelocity());
        body->_angularVelocity = FromBt(b->body->getAngularVelocity());
        _impl->world.removeRigidBody(b->body.get());
    }
    // The parts point at the entry erased below, so they must let go of it first.
    for (ColliderEntry* part : b->parts) {
        part->body = nullptr;
        part->childIndex = -1;
        part->needsRebuild = true;  // stands alone (or joins a body further up) at the next sync
    }
    body->_entry = nullptr;
    auto& list = _impl->bodies;
    auto it = std::find_if(list.begin(), list.end(), [b](auto& p) { return p.get() == b; });
    if (it != list.end()) list.erase(it);
}

// ---- the step ----------------------------------------------------------------

void PhysicsWorld::PhysicsStep(float dt) {
    _impl->silent = false;
    _impl->Sync(true);
    _impl->tested.clear();
    bool anyMoving = std::any_of(_impl->bodies.begin(), _impl->bodies.end(), [](auto& b) { return b->body != nullptr; });
    if (anyMoving) {
        // With zero substeps allowed, Bullet takes `dt` whole as one step instead of saving up
        // fixed ones, so WriteBack reads the pose at the end of this very step.
        _impl->world.stepSimulation(dt, 0, dt);
        _impl->WriteBack();
    } else {
        // Nothing needs moving, but colliders placed by the sync can still start or stop
        // overlapping.
        _impl->world.performDiscreteCollisionDetection();
    }
    // The filter keeps these pairs from Bullet, so they are handled here, before the pairs are
    // updated.
    _impl->PairTriggersWithMeshes();
    _impl->UpdatePairs();
}

// Pending body moves are left alone and wait for the next PhysicsStep.
void PhysicsWorld::SyncTransforms() { _impl->Sync(false); }
bool PhysicsWorld::autoSyncTransforms() const { return _impl->autoSyncTransforms; }
void PhysicsWorld::SetAutoSyncTransforms(bool on) { _impl->autoSyncTransforms = on; }

// ---- settings ----------------------------------------------------------------

void PhysicsWorld::SetGravity(const Vec3& g) {
    _gravity = g;
    _impl->world.setGravity(ToBt(g));
    // Bodies are built with BT_DISABLE_WORLD_GRAVITY, so the world's value does not reach them and
    // each is set here. Bodies not built yet get `_gravity` from ApplyBodySettings.
    for (auto& b : _impl->bodies)
        if (b->body) b->body->setGravity(b->useGravity ? ToBt(g) : btVector3(0, 0, 0));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    // Both rows are changed together, so the matrix stays symmetric and row `a` alone shows
    // whether anything changed. Ignoring 3 and 5 clears bit 5 of row 3 and bit 3 of row 5.
    uint32_t before = _layerMatrix[a];
    if (ignore) {
        _layerMatrix[a] &= ~(1u << b);
        _layerMatrix[b] &= ~(1u << a);
    } else {
        _layerMatrix[a] |= 1u << b;
        _layerMatrix[b] |= 1u << a;
    }
    // Bullet keeps pairs it once let through; re-adding everything re-filters them.
    if (before != _layerMatrix[a]) _impl->MarkAllForRebuild();
}

// A layer outside 0 to 31 reads as ignored, because LayersCollide answers false for it.
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !LayersCollide(a, b); }

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (_layerMatrix[a] >> b) & 1u;
}

size_t PhysicsWorld::touchingPairCount() const {
    return _impl->pairCount;
}

size_t PhysicsWorld::broadphasePairCount() const {
    return static_cast<size_t>(_impl->pairCache.getNumOverlappingPairs());
}

// ---- Bullet hooks --------------------------------------------------------------

ColliderEntry* PhysicsWorld::Impl::EntryOf(const btCollisionObject* o, int childIndex) const {
    if (!o) return nullptr;
    switch (o->getUserIndex()) {
        case kColliderProxy: return static_cast<ColliderEntry*>(o->getUserPointer());
        case kBodyProxy: {
            auto* b = static_cast<BodyEntry*>(o->getUserPointer());
            if (b->children.empty()) return nullptr;
            // An index that names no child falls back to the first one.
            if (childIndex < 0 || childIndex >= static_cast<int>(b->children.size())) childIndex = 0;
            // May be null: Detach blanks a removed part's slot instead of erasing it, so the other
            // indices still match the compound's children until the body is rebuilt.
            return b->children[childIndex];
        }
        default: return nullptr;
    }
}

namespace {
// What the pair rules need to know of either kind of proxy. A body can carry several layer bits,
// one for each layer among its solid parts. Retired objects stay invalid and so pair with nothing.
struct Side {
    bool valid = false;
    uint32_t layerBits = 0;
    bool trigger = false;
    const BodyEntry* body = nullptr;
};
Side SideOf(const btCollisionObject* o) {
    Side s;
    if (o->getUserIndex() == kColliderProxy) {
        auto* e = static_cast<const ColliderEntry*>(o->getUserPointer());
        s = {true, e->layerBit(), e->isTrigger, e->body};
    } else if (o->getUserIndex() == kBodyProxy) {
        auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
        s = {true, b->layerBits, false, b};
    }
    return s;
}
}  // namespace

bool PhysicsWorld::Impl::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
    if (a->getUserIndex() == kColliderProxy && b->getUserIndex() == kColliderProxy &&
        OnMeshTriggerPath(*static_cast<const ColliderEntry*>(a->getUserPointer()),
                          *static_cast<const ColliderEntry*>(b->getUserPointer())))
        return false;
    return PairAllowed(a, b);
}

bool PhysicsWorld::Impl::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    Side sa = SideOf(a), sb = SideOf(b);
    if (!sa.valid || !sb.valid) return false;
    if (sa.body && sa.body == sb.body) return false;  // the parts of one body never meet
    // Two static solids neither report nor push anything.
    if (!sa.trigger && !sb.trigger && !sa.body && !sb.body) return false;
    // Walks the set bits from the lowest up; `bits & (bits - 1)` drops the one just tried. Bits
    // 0b101000 try layer 3, then layer 5, and one allowed match is enough. A body with no solid
    // parts has no bits, so it never pairs.
    for (uint32_t bits = sa.layerBits; bits; bits &= bits - 1) {
        int layer = __builtin_ctz(bits);
        if (owner._layerMatrix[layer] & sb.layerBits) return true;
    }
    return false;
}

bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    // Settled from the group values in the proxies, without reaching the entries.
    if (OnMeshTriggerPath(p0->m_collisionFilterGroup, p1->m_collisionFilterGroup)) return false;
    return _impl.ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                            static_cast<const btCollisionObject*>(p1->m_clientObject));
}

namespace {
void CollectingNearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
    // The cast holds because PairDispatcher's constructor is what installs this callback.
    auto& dispatcher = static_cast<PairDispatcher&>(d);
    auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Leaving here also keeps an unmoved pair's old manifolds from being collected again.
    if (!dispatcher.needsCollision(a, b)) return;
    btCollisionDispatcher::defaultNearCallback(pair, d, info);
    if (!pair.m_algorithm) return;
    // The algorithm appends to the array, so it is emptied first; `resize(0)` keeps its memory for
    // the next pair.
    dispatcher.scratch.resize(0);
    pair.m_algorithm->getAllContactManifolds(dispatcher.scratch);
    for (int i = 0; i < dispatcher.scratch.size(); ++i) dispatcher.impl.CollectManifold(*dispatcher.scratch[i]);
}
}  // namespace

PairDispatcher::PairDispatcher(btCollisionConfiguration* config, PhysicsWorld::Impl& owner)
    : btCollisionDispatcher(config), impl(owner) {
    setNearCallback(&CollectingNearCallback);
}

// Replaces Bullet's own rule, which refuses a pair of two sleeping objects. Rebuild puts
// standalone colliders to sleep, so a moved trigger against another collider would otherwise go
// untested.
bool PairDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    // Must come first: retired objects have a null user pointer. Index values from `kRetiredProxy`
    // up count as gone, so a new live kind must be numbered below it.
    if (a->getUserIndex() >= kRetiredProxy || b->getUserIndex() >= kRetiredProxy) return false;
    auto fresh = [](const btCollisionObject* o) {
        if (o->getUserIndex() == kColliderProxy) return static_cast<const ColliderEntry*>(o->getUserPointer())->moved();
        return true;  // moving bodies and queries
    };
    return fresh(a) || fresh(b);
}
