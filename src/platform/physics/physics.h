/*
 * Forwards static calls for rays, overlaps, gravity and layer rules to whichever world
 * PhysicsWorld::Current() gives at the moment of the call. No state is kept here, so a change of
 * the current world takes effect with the next call. The queries share their defaults: every
 * layer, triggers included and, for rays, no distance limit. Arguments go through as given; a zero
 * direction or radius is dealt with by the world.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"

// Static facade over the current engine's physics world.
class Physics {
public:
    static constexpr float kUnlimited = PhysicsWorld::kUnlimited;

    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kUnlimited,
                        uint32_t layerMask = LayerMask::kAll, bool hitTriggers = true) {
        return PhysicsWorld::Current().Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
    }
    // Yes-or-no form: it runs the same nearest-hit cast and drops the hit, so it is no cheaper
    // than the full form.
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kUnlimited,
                        uint32_t layerMask = LayerMask::kAll, bool hitTriggers = true) {
        RaycastHit hit;
        return Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
    }
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kUnlimited,
                                              uint32_t layerMask = LayerMask::kAll, bool hitTriggers = true) {
        return PhysicsWorld::Current().RaycastAll(origin, direction, maxDistance, layerMask, hitTriggers);
    }
    // The returned pointers are borrowed: the vector owns no collider, so don't keep them past the
    // collider's destruction.
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask = LayerMask::kAll,
                                                bool hitTriggers = true) {
        return PhysicsWorld::Current().OverlapSphere(center, radius, layerMask, hitTriggers);
    }
    static std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                             const Quat& rotation = Quat(1, 0, 0, 0),
                                             uint32_t layerMask = LayerMask::kAll, bool hitTriggers = true) {
        return PhysicsWorld::Current().OverlapBox(center, halfExtents, rotation, layerMask, hitTriggers);
    }
    static Vec3 gravity() { return PhysicsWorld::Current().gravity(); }
    static void SetGravity(const Vec3& g) { PhysicsWorld::Current().SetGravity(g); }
    static void IgnoreLayerCollision(int a, int b, bool ignore = true) {
        PhysicsWorld::Current().IgnoreLayerCollision(a, b, ignore);
    }
    static bool GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Current().GetIgnoreLayerCollision(a, b); }
    static void SyncTransforms() { PhysicsWorld::Current().SyncTransforms(); }
};
