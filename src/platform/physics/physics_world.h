#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/loop/engine_module.h"
#include "platform/math/math.h"
#include "platform/physics/raycast_hit.h"

class Collider;
class Rigidbody;

// The engine's physics: Bullet's collision world does broadphase,
// narrowphase and ray tests; its dynamics world moves the few non-kinematic
// bodies. Pairs are filtered by our 32x32 layer matrix only, so a kinematic
// or static collider meets another static one (a tape node on a guide line,
// the brush tip on the wall).
//
// Each physics step: colliders follow the transforms game code moved,
// moving bodies are integrated and written back to their transforms, then
// the touching pairs are compared with the previous step's and
// OnTriggerEnter/OnTriggerExit (pairs with a trigger) and OnCollisionStay
// (solid pairs where one side has a Rigidbody) are delivered to every
// component of both objects (and of the body's object for child colliders).
class PhysicsWorld : public EngineModule {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    static PhysicsWorld& Current();

    PhysicsWorld();
    ~PhysicsWorld() override;

    void PhysicsStep(float dt) override;
    void Shutdown() override;

    // Colliders and bodies join and leave from OnEnable/OnDisable.
    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    bool Contains(const Collider* collider) const;

    // Brings colliders up to date with transforms and component values.
    // Queries do this first while autoSyncTransforms is on (the default),
    // so they see what game code moved this frame; with it off they see the
    // poses of the last physics step (plus colliders added since), which
    // is cheaper on levels with thousands of colliders.
    void SyncTransforms();
    bool autoSyncTransforms() const;
    void SetAutoSyncTransforms(bool on);

    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kUnlimited,
                 uint32_t layerMask = 0xFFFFFFFFu, bool hitTriggers = true);
    // Every collider the ray passes, nearest first, one hit per collider.
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kUnlimited,
                                       uint32_t layerMask = 0xFFFFFFFFu, bool hitTriggers = true);
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask = 0xFFFFFFFFu,
                                         bool hitTriggers = true);
    std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation = Quat(1, 0, 0, 0),
                                      uint32_t layerMask = 0xFFFFFFFFu, bool hitTriggers = true);

    Vec3 gravity() const { return _gravity; }
    void SetGravity(const Vec3& g);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const;

    // Pairs touching at the end of the last step (for diagnostics and tests).
    size_t touchingPairCount() const;
    // Pairs Bullet's broadphase keeps (those it tests itself), for tests.
    size_t broadphasePairCount() const;

    struct Impl;

private:
    friend class Rigidbody;
    std::unique_ptr<Impl> _impl;
    Vec3 _gravity{0.f, -9.81f, 0.f};
    uint32_t _layerMatrix[32];
};
