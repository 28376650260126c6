// Keeps Bullet's objects in step with our transforms and components.
#include <algorithm>

#include "platform/log/log.h"
#include "platform/object/scene_object.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/render/mesh.h"

using namespace physics_detail;

namespace {

// Applies scale, then rotation, then translation. A parent at (10, 0, 0) with scale 2 and no
// rotation puts a child at local (1, 0, 0) at (12, 0, 0). Scales multiply axis by axis, so shear
// is not represented.
Pose Compose(const Pose& parent, const Transform& t) {
    return {parent.position + parent.rotation * (parent.scale * t.localPosition()), parent.rotation * t.localRotation(),
            parent.scale * t.localScale()};
}

// Exact on purpose: unchanged inputs give the same bits again, so even the smallest real move is
// noticed.
bool SamePose(const Vec3& pa, const Quat& ra, const Vec3& pb, const Quat& rb) {
    return pa == pb && ra == rb;
}

// Looser test for bodies, whose pose picks up rounding on its way through the transform. The
// tolerance grows with the distance from the origin: 1e-5 near it, 0.01 at 1000 units. The
// absolute dot product is used because q and -q are the same rotation.
bool NearPose(const Vec3& pa, const Quat& ra, const Vec3& pb, const Quat& rb) {
    Vec3 d = pa - pb;
    float tolerance = 1e-5f * std::max(1.f, glm::length(pb));
    return glm::dot(d, d) <= tolerance * tolerance && std::abs(glm::dot(ra, rb)) >= 1.f - 1e-6f;
}

btTransform Frame(const ColliderEntry& e) { return btTransform(ToBt(e.frameRotation), ToBt(e.framePosition)); }

std::string NameOf(const Collider* c) { return c->sceneObject() ? c->sceneObject()->name() : std::string("?"); }

}  // namespace

// World pose with the parent's pose remembered, so siblings don't walk up the hierarchy again. The
// cache doesn't notice a transform that changes, so it must be filled after the last change and
// dropped before the next.
Pose physics_detail::PoseCache::World(const Transform& t) {
    const Transform* parent = t.parent();
    if (!parent) return {t.localPosition(), t.localRotation(), t.localScale()};
    // The parent's address picks one of 64 slots. Two parents may share a slot; the later one then
    // replaces the earlier, which costs time but not correctness.
    Slot& slot = _slots[(reinterpret_cast<uintptr_t>(parent) >> 4) & 63];
    if (slot.parent != parent) {
        slot.pose = World(*parent);
        // Set after the recursion, because an ancestor may land in this same slot. Claimed
        // earlier, the slot could end up with one transform's name and another's pose.
        slot.parent = parent;
    }
    return Compose(slot.pose, t);
}

// The uncached form, for use while transforms are being written.
Pose physics_detail::WorldPose(const Transform& t) {
    if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
    return Compose(WorldPose(*t.parent()), t);
}

// Sets flags and nothing more; the next Sync does the rebuilding.
void PhysicsWorld::Impl::MarkAllForRebuild() {
    for (auto& e : colliders) e->needsRebuild = true;
    for (auto& b : bodies) b->needsRebuild = true;
}

// Brings Bullet up to date in three passes: body settings and pending moves, then colliders, then
// body rebuilds and teleports. With posesToo false, colliders that are already placed and not
// flagged are left alone.
void PhysicsWorld::Impl::Sync(bool applyMoves, bool posesToo) {
    PoseCache poses;

    // Bodies first: a pending move places the transform, and a change of
    // kind (kinematic or not) re-sorts the colliders.
    for (auto& b : bodies) {
        Rigidbody* rb = b->rb;
        // Moves are written to the transform before any pose is read, so the passes below see the
        // new place. Clearing them makes each request count once.
        if (applyMoves) {
            if (rb->_pendingPosition) rb->transform().SetPosition(*rb->_pendingPosition);
            if (rb->_pendingRotation) rb->transform().SetRotation(*rb->_pendingRotation);
            rb->_pendingPosition.reset();
            rb->_pendingRotation.reset();
        }
        if (rb->isKinematic != b->isKinematic) {
            b->isKinematic = rb->isKinematic;
            b->needsRebuild = true;
            // The parts must follow: a solid part is a child shape of a dynamic body, but has a
            // collision object of its own on a kinematic one.
            for (ColliderEntry* part : b->parts) part->needsRebuild = true;
        } else if (rb->mass != b->mass || rb->drag != b->drag || rb->angularDrag != b->angularDrag ||
                   rb->useGravity != b->useGravity || rb->constraints != b->constraints) {
            // These settings can change on the live Bullet body, so its contacts and velocity
            // survive.
            ApplyBodySettings(*b);
        }
    }

    // Only colliders whose transform (or a parent) changed since their last
    // sync are placed again; the others are only checked for a new shape.
    // When no transform changed since every pose was last checked (two ray
    // casts in a row, a step after a quiet frame), no collider's stamp needs
    // reading; only new and changed colliders are placed.
    const uint64_t now = Transform::changeCount();
    // The count was read after the pending moves were applied, so a move made above makes this
    // false.
    const bool nothingMoved = posesToo && now == posedThrough;
    for (size_t i = 0; i < colliders.size(); ++i) {
        ColliderEntry& e = *colliders[i];
        if (!posesToo && !e.needsRebuild && e.framed) continue;
        Collider* c = e.collider;
        const Transform& t = *e.transform;
        ColliderShape shape = c->Describe();
        // A layer outside 0 to 31 would have no bit in the 32-bit masks.
        int layer = std::clamp(e.owner->layer(), 0, 31);
        // A new parent may mean a different attached body, so it calls for a rebuild even if the
        // shape is the same.
        if (e.parent != t.parent() || !(shape == e.shape) || layer != e.layer || c->isTrigger != e.isTrigger)
            e.needsRebuild = true;
        if (!e.needsRebuild && e.framed && (nothingMoved || t.lastChangeInHierarchy() <= e.syncedAt)) continue;
        e.syncedAt = now;
        Pose pose = poses.World(t);
        // Shapes are sized by the absolute scale, while the centre below keeps the sign: a centre
        // of 1 under a scale of -2 is offset by -2, with the size doubled.
        Vec3 scale = glm::abs(pose.scale);
        if (scale != e.scale) e.needsRebuild = true;

        Vec3 position = pose.position + pose.rotation * (shape.center * pose.scale);
        // Compared before the frame is overwritten, otherwise no move would ever show.
        bool poseChanged = !e.framed || !SamePose(position, pose.rotation, e.framePosition, e.frameRotation);
        e.framePosition = position;
        e.frameRotation = pose.rotation;
        e.framed = true;

        // A rebuild reads the frame stored just above and marks the collider as moved itself.
        if (e.needsRebuild) {
            Rebuild(e, shape, scale, layer);
        } else if (poseChanged) {
            MarkMoved(e);
            // A solid part of a dynamic body has no object here; Bullet knows it as a child of the
            // body's compound.
            if (e.object) {
                e.object->setWorldTransform(Frame(e));
                // Without this the broadphase would keep the box of the old place and miss pairs
                // and rays at the new one.
                world.updateSingleAabb(e.object.get());
                PlaceConvex(e);
            }
        }
    }

    // Comes after the colliders, because rebuilding a part flags its body and the compound needs
    // the parts' new shapes and frames.
    for (auto& b : bodies) {
        if (b->needsRebuild) {
            RebuildBody(*b, poses);
            continue;
        }
        if (!b->body) continue;
        // Game code placed a moving body (a teleport): the body follows, keeping its velocity.
        Pose pose = poses.World(b->rb->transform());
        // Compared with the pose last written, not with the one in Bullet: a difference means
        // something else has placed the transform since.
        if (!NearPose(pose.position, pose.rotation, b->writtenPosition, b->writtenRotation)) {
            btTransform tr(ToBt(pose.rotation), ToBt(pose.position));
            b->body->setWorldTransform(tr);
            b->body->setInterpolationWorldTransform(tr);
            world.updateSingleAabb(b->body.get());
            b->writtenPosition = pose.position;
            b->writtenRotation = pose.rotation;
        }
    }
    // A sync that skipped the poses must not claim to have checked them, or the next full one
    // would pass over real moves.
    if (posesToo) posedThrough = now;
    // Colliders removed since the last sync and those rebuilt in this one
    // leave Bullet together (a batch a sync), before any step or query.
    RemoveRetired(false);
}

void PhysicsWorld::Impl::Retire(ColliderEntry& e) {
    RemoveMesh(e);
    RemoveConvex(e);
    if (!e.object) return;
    btCollisionObject* o = e.object.get();
    o->setUserIndex(kRetiredProxy);
    o->setUserPointer(nullptr);
    // No ray, sweep or contact test accepts a proxy of no group.
    if (btBroadphaseProxy* proxy = o->getBroadphaseHandle()) {
        proxy->m_collisionFilterGroup = 0;
        proxy->m_collisionFilterMask = 0;
    }
    // Colliders reserve this room as they come; a rebuild may still need more.
    if (retired.size() == retired.capacity()) retired.reserve(std::max(retired.size() * 2, colliders.size() + 1));
    RetiredObject r;
    r.object = std::move(e.object);
    // The shape stays with its object until Bullet lets go of both.
    r.shape = std::move(e.btShape);
    r.meshArray = std::move(e.meshArray);
    r.meshVertices = std::move(e.meshVertices);
    r.meshIndices = std::move(e.meshIndices);
    e.meshVertices.clear();
    e.meshIndices.clear();
    retired.push_back(std::move(r));
}

void PhysicsWorld::Impl::RemoveRetired(bool all) {
    if (retired.empty()) return;
    // Retired objects are invisible to pairs and queries, so most can wait:
    // a frame takes a bounded batch out of Bullet (dropping a pair costs
    // Bullet far more than finding it), and a rip of hundreds of colliders
    // is spread over a few frames. Only a pair with a moving body must go at
    // once, or its old contacts would still push the body.
    // Those retired since the last sync wait for the next one, so a frame
    // that swaps a collider (new pairs to find) does not also drop the old
    // one's pairs.
    size_t batch = all ? retired.size() : std::min(retired.size(), kRetiredPerSync);
    // Retired objects are queued in order, so the fresh ones are at the end. With five waiting and
    // the last two fresh, a batch of five shrinks to three. A batch of zero still runs on, for the
    // pairs with moving bodies.
    if (!all)
        while (batch > 0 && retired[batch - 1].fresh) --batch;
    // A separate mark lets the callback tell this batch from the objects that stay retired for
    // now.
    for (size_t i = 0; i < batch; ++i) retired[i].object->setUserIndex(kLeavingProxy);
    struct DropRetired : btOverlapCallback {
        // Returning true makes Bullet delete the pair. One pass over the cache serves the whole
        // batch, instead of one pass per object.
        bool processOverlap(btBroadphasePair& pair) override {
            const int a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject)->getUserIndex();
            const int b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject)->getUserIndex();
            if (a == kLeavingProxy || b == kLeavingProxy) return true;
            return (a == kRetiredProxy && b == kBodyProxy) || (b == kRetiredProxy && a == kBodyProxy);
        }
    } drop;
    pairCache.processAllOverlappingPairs(&drop, &dispatcher);
    pairCache.pairsAlreadyDropped = true;
    for (size_t i = 0; i < batch; ++i) world.removeCollisionObject(retired[i].object.get());
    pairCache.pairsAlreadyDropped = false;
    // Destroys the objects, so it has to follow their removal from the world, which holds plain
    // pointers to them.
    retired.erase(retired.begin(), retired.begin() + static_cast<std::ptrdiff_t>(batch));
    for (RetiredObject& r : retired) r.fresh = false;
}

// Cuts the entry loose from its Bullet object and its body. Its pairs are not touched here.
void PhysicsWorld::Impl::Detach(ColliderEntry& e) {
    Retire(e);
    if (e.body) {
        auto& parts = e.body->parts;
        parts.erase(std::remove(parts.begin(), parts.end(), &e), parts.end());
        if (e.childIndex >= 0) e.body->needsRebuild = true;
        auto& children = e.body->children;
        // A null is left in place so that later parts keep their indices: removing B from {A, B,
        // C} gives {A, null, C}, and C is still child 2 in the old compound until the body is
        // rebuilt.
        std::replace(children.begin(), children.end(), &e, static_cast<ColliderEntry*>(nullptr));
        e.body = nullptr;
        e.childIndex = -1;
    }
}

// Builds the collider anew from its present state. The frame must already be stored in the entry,
// and a dynamic body's solid part is finished by RebuildBody later in the sync.
void PhysicsWorld::Impl::Rebuild(ColliderEntry& e, const ColliderShape& shape, const Vec3& scale, int layer) {
    // Must come first, while the entry still names its old body and holds its old object.
    Detach(e);
    Collider* c = e.collider;
    e.shape = shape;
    e.scale = scale;
    e.layer = layer;
    e.isTrigger = c->isTrigger;
    e.parent = c->transform().parent();
    e.needsRebuild = false;
    MarkMoved(e);

    Rigidbody* rb = c->attachedBody();
    BodyEntry* be = rb ? rb->_entry : nullptr;
    if (be) {
        e.body = be;
        be->parts.push_back(&e);
    }
    // Triggers stay out of the compound because Bullet's no-response flag covers a whole object,
    // not one child.
    bool compoundPart = be && be->dynamic() && !e.isTrigger;
    BuildShape(e, compoundPart);
    if (compoundPart) {
        be->needsRebuild = true;
        return;
    }
    // A collider with no kind or a bad mesh stays listed without an object, so nothing can touch
    // it.
    if (!e.btShape) return;

    e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.btShape.get());
    int flags = be ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (e.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.object->setCollisionFlags(flags);
    // The index says which type the pointer has: an entry here, a body for kBodyProxy. Code that
    // casts the pointer must check the index first.
    e.object->setUserPointer(&e);
    e.object->setUserIndex(kColliderProxy);
    e.object->setFriction(0.6f);
    e.object->setWorldTransform(Frame(e));
    // Listed before Bullet sees it, so Bullet's pair filter already leaves
    // its trigger pairs to the world.
    if (e.btShape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) AddMesh(e);
    world.addCollisionObject(e.object.get(), GroupOf(e), btBroadphaseProxy::AllFilter);
    // Asleep to Bullet: its box is refreshed by the sync when it moves.
    e.object->forceActivationState(ISLAND_SLEEPING);
    if (IsBoxOrSphere(e.btShape->getShapeType())) AddConvex(e);
}

// Fills the entry's shape from its description and scale, or leaves it null. The convex flag
// matters for meshes alone, as the other kinds are convex already.
void PhysicsWorld::Impl::BuildShape(ColliderEntry& e, bool convex) {
    // The shape goes before the array and vectors that a mesh shape points into.
    e.btShape.reset();
    e.meshArray.reset();
    e.meshVertices.clear();
    e.meshIndices.clear();
    e.meshUvs.clear();
    const ColliderShape& s = e.shape;
    const Vec3& k = e.scale;
    constexpr float kMin = 1e-5f;

    switch (s.kind) {
        case ColliderShape::Kind::None: return;
        case ColliderShape::Kind::Box: {
            // A flattened box, say with scale 0 on one axis, keeps a sliver of thickness instead
            // of becoming degenerate. A size of 2 under scale 3 gives a half extent of 3.
            Vec3 half = glm::max(glm::abs(s.size) * k * 0.5f, Vec3(kMin));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Bullet's default margin (4 cm) is larger than a tape node.
            float smallest = std::min({half.x, half.y, half.z});
            box->setMargin(std::min(0.04f, 0.2f * smallest));
            e.btShape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere: {
            // A sphere can't be stretched, so the largest axis decides: radius 0.5 under scale (1,
            // 3, 2) becomes 1.5.
            float r = std::max(std::abs(s.radius) * std::max({k.x, k.y, k.z}), kMin);
            e.btShape = std::make_unique<btSphereShape>(r);
            break;
        }
        case ColliderShape::Kind::Capsule: {
            int axis = std::clamp(s.direction, 0, 2);
            float along = k[axis];
            float across = std::max(k[(axis + 1) % 3], k[(axis + 2) % 3]);
            float r = std::max(std::abs(s.radius) * across, kMin);
            // Bullet's height leaves out the round caps. A height of 2 with radius 0.5 leaves a
            // cylinder of 1; a height of 0.5 leaves 0, which is a plain sphere.
            float cylinder = std::max(std::abs(s.height) * along - 2.f * r, 0.f);
            if (axis == 0) e.btShape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == 1) e.btShape = std::make_unique<btCapsuleShape>(r, cylinder);
            else e.btShape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            break;
        }
        case ColliderShape::Kind::Mesh: {
            const Mesh* mesh = s.mesh;
            if (!mesh) {
                Log::Error("MeshCollider on " + NameOf(e.collider) + " has no mesh (set one or add a MeshFilter).");
                return;
            }
            size_t vertexCount = mesh->positions.size();
            // An index past the last vertex would make Bullet read outside the buffer, so one bad
            // index rejects the mesh.
            if (mesh->indices.size() < 3 || mesh->indices.size() % 3 != 0 ||
                std::any_of(mesh->indices.begin(), mesh->indices.end(), [&](uint32_t i) { return i >= vertexCount; })) {
                Log::Error("MeshCollider on " + NameOf(e.collider) + ": mesh \"" + mesh->assetName() +
                           "\" has no valid triangles; the collider is left out.");
                return;
            }
            // The signed scale is baked into our copy of the vertices.
            Vec3 signedScale = e.collider->transform().lossyScale();
            e.meshVertices.reserve(vertexCount * 3);
            for (const Vec3& p : mesh->positions) {
                Vec3 q = p * signedScale;
                e.meshVertices.insert(e.meshVertices.end(), {q.x, q.y, q.z});
            }
            e.meshIndices.assign(mesh->indices.begin(), mesh->indices.end());
            // Coordinates are kept if there is one per vertex; otherwise ray hits on this mesh
            // carry none.
            if (mesh->uvs.size() == vertexCount) e.meshUvs = mesh->uvs;
            // Bullet's triangle mesh shape is meant for objects that don't move dynamically, so a
            // dynamic body gets the convex hull, which fills in hollows.
            if (convex) {
                auto hull = std::make_unique<btConvexHullShape>(e.meshVertices.data(), static_cast<int>(vertexCount),
                                                                static_cast<int>(3 * sizeof(btScalar)));
                hull->setMargin(0.001f);
                e.btShape = std::move(hull);
            } else {
                // The array refers to the entry's vectors without copying them, so they must not
                // grow or shrink while the shape exists.
                e.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(e.meshIndices.size() / 3), e.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
                    static_cast<int>(vertexCount), e.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
                e.btShape = std::make_unique<btBvhTriangleMeshShape>(e.meshArray.get(), true);
            }
            break;
        }
    }
}

// Copies the settings into the entry, where Sync compares them next time, then hands them to
// Bullet if there is a body.
void PhysicsWorld::Impl::ApplyBodySettings(BodyEntry& b) {
    Rigidbody* rb = b.rb;
    b.mass = rb->mass;
    b.drag = rb->drag;
    b.angularDrag = rb->angularDrag;
    b.useGravity = rb->useGravity;
    b.constraints = rb->constraints;
    if (!b.body) return;
    btRigidBody& body = *b.body;
    // Bullet takes a mass of 0 as static, so even a massless body gets a little.
    float mass = std::max(rb->mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    body.setDamping(std::clamp(rb->drag, 0.f, 1.f), std::clamp(rb->angularDrag, 0.f, 1.f));
    // Follows setMassProps because Bullet turns the acceleration into a force using the mass set
    // at that moment.
    body.setGravity(rb->useGravity ? ToBt(owner._gravity) : btVector3(0, 0, 0));
    // A factor of 0 stops motion on that axis and 1 leaves it free.
    auto freeze = [&](RigidbodyConstraints f) { return HasFlag(rb->constraints, f) ? 0.f : 1.f; };
    body.setLinearFactor(btVector3(freeze(RigidbodyConstraints::FreezePositionX),
                                   freeze(RigidbodyConstraints::FreezePositionY),
                                   freeze(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(freeze(RigidbodyConstraints::FreezeRotationX),
                                    freeze(RigidbodyConstraints::FreezeRotationY),
                                    freeze(RigidbodyConstraints::FreezeRotationZ)));
    body.activate(true);
}

// Replaces the Bullet body and its compound. Velocities are carried across in the Rigidbody, and a
// body that is no longer dynamic ends up with no Bullet body at all.
void PhysicsWorld::Impl::RebuildBody(BodyEntry& b, PoseCache& poses) {
    b.needsRebuild = false;
    Rigidbody* rb = b.rb;
    if (b.body) {
        // Saved before the body is destroyed, and given to the new one at the end.
        rb->_velocity = FromBt(b.body->getLinearVelocity());
        rb->_angularVelocity = FromBt(b.body->getAngularVelocity());
        world.removeRigidBody(b.body.get());
        b.body.reset();
    }
    b.compound.reset();
    b.children.clear();
    b.layerBits = 0;
    for (ColliderEntry* part : b.parts) part->childIndex = -1;
    b.isKinematic = rb->isKinematic;
    if (!b.dynamic()) {
        // Still needed without a body: the stored settings must match, or Sync would see a change
        // every time.
        ApplyBodySettings(b);
        return;
    }

    Pose pose = poses.World(rb->transform());
    btTransform bodyFrame(ToBt(pose.rotation), ToBt(pose.position));
    // Child shapes are placed relative to the body: with the body at (5, 0, 0), unrotated, a part
    // at (6, 1, 0) goes to (1, 1, 0).
    btTransform toLocal = bodyFrame.inverse();
    b.compound = std::make_unique<btCompoundShape>();
    for (ColliderEntry* part : b.parts) {
        if (part->isTrigger || !part->btShape) continue;
        btTransform frame(ToBt(part->frameRotation), ToBt(part->framePosition));
        b.compound->addChildShape(toLocal * frame, part->btShape.get());
        // The list and the compound grow together, so a child index reported by Bullet is also the
        // index of the part here.
        part->childIndex = static_cast<int>(b.children.size());
        b.children.push_back(part);
        b.layerBits |= part->layerBit();
    }
    btCollisionShape* shape = b.compound.get();
    if (b.children.empty()) {
        // A body without solid colliders still falls; it touches nothing.
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
        shape = b.placeholder.get();
    }
    float mass = std::max(rb->mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = bodyFrame;
    info.m_friction = 0.6f;
    info.m_restitution = 0.f;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kBodyProxy);
    // Keeps addRigidBody from giving the body the world's gravity, which would override
    // useGravity.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Few bodies move; keeping them awake spares us Bullet's sleep rules
    // (a sleeping body would not notice its ground being removed).
    b.body->setActivationState(DISABLE_DEACTIVATION);
    if (b.children.empty()) b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    ApplyBodySettings(b);
    // The factors were set by ApplyBodySettings just above. A velocity of (3, 2, 0) with Y frozen
    // becomes (3, 0, 0), so no old motion is left on a locked axis.
    b.body->setLinearVelocity(ToBt(rb->_velocity) * b.body->getLinearFactor());
    b.body->setAngularVelocity(ToBt(rb->_angularVelocity) * b.body->getAngularFactor());
    // Without this the next sync would take the body's own starting pose for a teleport.
    b.writtenPosition = pose.position;
    b.writtenRotation = pose.rotation;
}

// Copies the simulated poses to the transforms. Kinematic bodies have no Bullet body and are
// skipped, as their transforms lead.
void PhysicsWorld::Impl::WriteBack() {
    for (auto& b : bodies) {
        if (!b->body) continue;
        const btTransform& tr = b->body->getWorldTransform();
        Transform& t = b->rb->transform();
        t.SetPosition(FromBt(tr.getOrigin()));
        t.SetRotation(FromBt(tr.getRotation()));
        // Read back through the hierarchy, not taken from Bullet: under a parent the value is
        // converted to local and back, and this is the result Sync will compare with.
        Pose written = WorldPose(t);
        b->writtenPosition = written.position;
        b->writtenRotation = written.rotation;
    }
}
