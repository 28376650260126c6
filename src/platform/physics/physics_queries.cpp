// Ray casts and overlap tests against the current state of the world.
#include <algorithm>
#include <unordered_set>

#include "platform/object/scene_object.h"
#include "platform/physics/physics_world_impl.h"

using namespace physics_detail;

namespace {

// Rays of any length are clipped to the box around everything in the world,
// so an "unlimited" ray keeps full precision.
bool ClipRay(const Vec3& origin, const Vec3& dir, float maxDistance, const btVector3& lo, const btVector3& hi,
             float& t0, float& t1) {
    // Slab test: each axis narrows [t0, t1] to the stretch where the ray is between the box's two
    // planes. From x = 0 along +x with a box from 10 to 20, the widened planes are 9 and 21, so t0
    // = 9 and t1 = 21.
    t0 = 0.f;
    t1 = std::isfinite(maxDistance) ? maxDistance : 1e7f;
    for (int axis = 0; axis < 3; ++axis) {
        float o = origin[axis], d = dir[axis];
        // One unit of room on both sides keeps the clipped ends off the outermost surfaces and
        // gives a flat world some thickness.
        float mn = lo[axis] - 1.f, mx = hi[axis] + 1.f;
        // A ray parallel to this axis's planes would divide by almost zero. It is either between
        // them all along or misses the box.
        if (std::abs(d) < 1e-12f) {
            if (o < mn || o > mx) return false;
            continue;
        }
        float a = (mn - o) / d, b = (mx - o) / d;
        // With a negative direction the far plane is met first, so entry and exit change places.
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

// The one filter for rays and overlaps. A null entry is refused, so callers can pass on a failed
// EntryOf lookup unchecked.
bool Accepts(const ColliderEntry* e, uint32_t mask, bool hitTriggers) {
    return e && (mask & e->layerBit()) && (hitTriggers || !e->isTrigger);
}

// Gathers raw hits from Bullet. With closestOnly each accepted hit shortens the ray, so several
// ever nearer hits may still be stored; CastRay sorts them and takes the first.
class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    struct Raw {
        ColliderEntry* entry;
        float fraction;
        btVector3 normal;
        int triangle;
    };

    RayCollector(const PhysicsWorld::Impl& impl, uint32_t mask, bool hitTriggers, bool closestOnly)
        : _impl(impl), _mask(mask), _hitTriggers(hitTriggers), _closestOnly(closestOnly) {}

    // Coarse filter before the shapes are tested. A body passes if one of its parts is on a wanted
    // layer; addSingleResult then checks the part that was really hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kColliderProxy)
            return Accepts(static_cast<const ColliderEntry*>(o->getUserPointer()), _mask, _hitTriggers);
        if (o->getUserIndex() == kBodyProxy) return (static_cast<const BodyEntry*>(o->getUserPointer())->layerBits & _mask) != 0;
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* o = r.m_collisionObject;
        // For a compound, Bullet puts the child's index where a mesh has its triangle index. It
        // then serves to find the part and must not be stored as a triangle.
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        bool compound = o->getUserIndex() == kBodyProxy;
        ColliderEntry* e = _impl.EntryOf(o, compound ? index : -1);
        // Handing back the old fraction leaves the ray's length as it was, so a refused collider
        // cannot hide one behind it.
        if (!Accepts(e, _mask, _hitTriggers)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({e, static_cast<float>(r.m_hitFraction), n, compound ? -1 : index});
        // The fraction stays unchanged here so that Bullet goes on to report hits farther along
        // the ray.
        if (!_closestOnly) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = o;
        return r.m_hitFraction;
    }

    std::vector<Raw> hits;

private:
    const PhysicsWorld::Impl& _impl;
    uint32_t _mask;
    bool _hitTriggers;
    bool _closestOnly;
};

// The texture coordinate at a point of a mesh collider's triangle.
Vec2 TextureCoordAt(const ColliderEntry& e, int triangle, const Vec3& worldPoint) {
    // Without coordinates or a triangle inside the index list the answer is (0, 0).
    if (e.meshUvs.empty() || triangle < 0 || static_cast<size_t>(triangle) * 3 + 2 >= e.meshIndices.size())
        return Vec2(0.f);
    int i0 = e.meshIndices[triangle * 3], i1 = e.meshIndices[triangle * 3 + 1], i2 = e.meshIndices[triangle * 3 + 2];
    auto vertex = [&](int i) {
        Vec3 local(e.meshVertices[i * 3], e.meshVertices[i * 3 + 1], e.meshVertices[i * 3 + 2]);
        return e.framePosition + e.frameRotation * local;
    };
    // The vertices already hold the scale, so the frame's rotation and position alone bring them
    // to world space.
    Vec3 a = vertex(i0), b = vertex(i1), c = vertex(i2);
    Vec3 v0 = b - a, v1 = c - a, v2 = worldPoint - a;
    float d00 = glm::dot(v0, v0), d01 = glm::dot(v0, v1), d11 = glm::dot(v1, v1);
    float d20 = glm::dot(v2, v0), d21 = glm::dot(v2, v1);
    float denom = d00 * d11 - d01 * d01;
    // A triangle without area has no usable weights, so its first corner's coordinate stands for
    // all of it.
    if (std::abs(denom) < 1e-20f) return e.meshUvs[i0];
    // Barycentric weights: v belongs to corner b, w to c and u to a, and they add up to 1. A point
    // exactly on b gives v = 1, w = 0 and u = 0, hence b's own coordinate.
    float v = (d11 * d20 - d01 * d21) / denom;
    float w = (d00 * d21 - d01 * d20) / denom;
    float u = 1.f - v - w;
    return e.meshUvs[i0] * u + e.meshUvs[i1] * v + e.meshUvs[i2] * w;
}

// Collects the colliders that touch a temporary probe object, each once, in the order Bullet first
// reports them.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const PhysicsWorld::Impl& impl, const btCollisionObject* probe, uint32_t mask, bool hitTriggers)
        : _impl(impl), _probe(probe), _mask(mask), _hitTriggers(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == _probe) return false;
        if (o->getUserIndex() == kColliderProxy)
            return Accepts(static_cast<const ColliderEntry*>(o->getUserPointer()), _mask, _hitTriggers);
        if (o->getUserIndex() == kBodyProxy) return (static_cast<const BodyEntry*>(o->getUserPointer())->layerBits & _mask) != 0;
        return false;
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points where the shapes are merely close; those beyond the slop
        // don't count as overlap.
        if (cp.getDistance() > kTriggerSlop) return 0;
        // Bullet may hand over the two objects in either order, and the child index must come from
        // the side that isn't the probe.
        bool probeFirst = w0->getCollisionObject() == _probe;
        const btCollisionObject* o = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        int index = probeFirst ? index1 : index0;
        ColliderEntry* e = _impl.EntryOf(o, o->getUserIndex() == kBodyProxy ? index : -1);
        if (!Accepts(e, _mask, _hitTriggers)) return 0;
        // One collider can give many contact points; the set lets just the first of them add it.
        if (_seen.insert(e->collider).second) found.push_back(e->collider);
        return 0;
    }

    std::vector<Collider*> found;

private:
    const PhysicsWorld::Impl& _impl;
    const btCollisionObject* _probe;
    uint32_t _mask;
    bool _hitTriggers;
    std::unordered_set<Collider*> _seen;
};

// Shared by both ray queries. It syncs, clips the ray, lets Bullet test the remaining segment,
// then turns the raw hits into results sorted by distance.
std::vector<RaycastHit> CastRay(PhysicsWorld::Impl& impl, const Vec3& origin, const Vec3& direction, float maxDistance,
                                uint32_t mask, bool hitTriggers, bool closestOnly) {
    std::vector<RaycastHit> out;
    float length = glm::length(direction);
    // The negated comparisons also turn away NaN, which would pass a plain "<=" test.
    if (!(length > 1e-12f) || !(maxDistance > 0.f) || mask == 0) return out;
    // Pending body moves are left for a sync that applies them; a query must not carry them out
    // early.
    impl.Sync(false, impl.autoSyncTransforms);
    Vec3 dir = direction / length;
    btVector3 lo, hi;
    impl.broadphase.getBroadphaseAabb(lo, hi);
    float t0, t1;
    if (impl.colliders.empty() && impl.bodies.empty()) return out;
    if (!ClipRay(origin, dir, maxDistance, lo, hi, t0, t1)) return out;
    Vec3 from = origin + dir * t0, to = origin + dir * t1;
    RayCollector collector(impl, mask, hitTriggers, closestOnly);
    impl.world.rayTest(ToBt(from), ToBt(to), collector);

    std::vector<RayCollector::Raw>& raw = collector.hits;
    std::sort(raw.begin(), raw.end(), [](auto& x, auto& y) { return x.fraction < y.fraction; });
    std::unordered_set<const ColliderEntry*> seen;
    for (auto& h : raw) {
        if (!seen.insert(h.entry).second) continue;  // one hit per collider, the nearest
        RaycastHit hit;
        // Bullet's fraction is along the clipped segment, not the caller's ray. With t0 = 9, t1 =
        // 21 and a fraction of 0.25 the distance is 12.
        hit.distance = t0 + h.fraction * (t1 - t0);
        hit.point = origin + dir * hit.distance;
        Vec3 n = FromBt(h.normal);
        float nl = glm::length(n);
        // A zero normal can't be normalized, so the hit is made to face back along the ray.
        hit.normal = nl > 0 ? n / nl : -dir;
        hit.collider = h.entry->collider;
        hit.transform = &h.entry->collider->transform();
        if (h.entry->shape.kind == ColliderShape::Kind::Mesh && !h.entry->meshUvs.empty() && h.triangle >= 0) {
            hit.triangleIndex = h.triangle;
            hit.textureCoord = TextureCoordAt(*h.entry, h.triangle, hit.point);
        }
        out.push_back(hit);
        if (closestOnly) break;
    }
    return out;
}

// Tests a shape that is never added to the world. The shape and the probe live just for this call,
// and the result holds colliders, not Bullet objects.
std::vector<Collider*> Overlap(PhysicsWorld::Impl& impl, btCollisionShape& shape, const btTransform& where,
                               uint32_t mask, bool hitTriggers) {
    impl.Sync(false, impl.autoSyncTransforms);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(where);
    probe.setUserIndex(kQueryProxy);
    OverlapCollector collector(impl, &probe, mask, hitTriggers);
    impl.world.contactTest(&probe, collector);
    return std::move(collector.found);
}

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, bool hitTriggers) {
    auto hits = CastRay(*_impl, origin, direction, maxDistance, layerMask, hitTriggers, true);
    // On a miss the caller's hit keeps its old contents.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, bool hitTriggers) {
    return CastRay(*_impl, origin, direction, maxDistance, layerMask, hitTriggers, false);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                                   bool hitTriggers) {
    if (!(radius > 0.f)) return {};
    btSphereShape sphere(radius);
    return Overlap(*_impl, sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask, hitTriggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                                uint32_t layerMask, bool hitTriggers) {
    // Negative extents count as their size, but a box with a zero or NaN side finds nothing.
    Vec3 half = glm::abs(halfExtents);
    if (!(half.x > 0.f && half.y > 0.f && half.z > 0.f)) return {};
    btBoxShape box(ToBt(half));
    // The margin shrinks with the thinnest side: a half extent of 0.05 gives 0.01, while 0.2 and
    // above give 0.04.
    box.setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return Overlap(*_impl, box, btTransform(ToBt(glm::normalize(rotation)), ToBt(center)), layerMask, hitTriggers);
}
