#include "platform/physics/trigger_mesh_algorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "platform/physics/physics_world_impl.h"

namespace physics_detail {

namespace {

// The point of triangle abc nearest to p, by the region p projects into.
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0.f && d2 <= 0.f) return a;
    const btVector3 bp = p - b;
    const float d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0.f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.f && d1 >= 0.f && d3 <= 0.f) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const float d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0.f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.f && d2 >= 0.f && d6 <= 0.f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.f && d4 - d3 >= 0.f && d5 - d6 >= 0.f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float sum = va + vb + vc;
    if (sum <= 0.f) return a;  // a degenerate triangle: its corners were the candidates
    return a + ab * (vb / sum) + ac * (vc / sum);
}

bool IsTrigger(const btCollisionObjectWrapper* w) {
    return (w->getCollisionObject()->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Finds the first triangle in reach of the trigger; with `where` set, also
// where it touches.
struct TriangleOverlap : btTriangleCallback {
    const btCollisionShape* shape = nullptr;
    btTransform meshToShape;
    btVector3 shapeCenterInMesh;
    bool where = true;
    bool found = false;
    float separation = 0.f;
    btVector3 point{0, 0, 0};   // on the triangle, mesh space
    btVector3 normal{0, 0, 1};  // the triangle's, facing the trigger, mesh space

    void processTriangle(btVector3* tri, int, int) override {
        if (found) return;
        const btVector3 local[3] = {meshToShape * tri[0], meshToShape * tri[1], meshToShape * tri[2]};
        float s;
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE)
            s = BoxTriangleOverlap(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), local);
        else
            s = SphereTriangleSeparation(btVector3(0, 0, 0), static_cast<const btSphereShape*>(shape)->getRadius(), local);
        if (s > kTriggerSlop) return;
        found = true;
        separation = s;
        if (!where) return;
        point = ClosestOnTriangle(shapeCenterInMesh, tri[0], tri[1], tri[2]);
        btVector3 n = (tri[1] - tri[0]).cross(tri[2] - tri[0]);
        if (n.length2() > 1e-24f) {
            n.normalize();
            if (n.dot(shapeCenterInMesh - point) < 0.f) n = -n;
            normal = n;
        }
    }
};

void FindTriangle(TriangleOverlap& overlap, const btCollisionShape& convex, const btTransform& shapeInMesh,
                  const btConcaveShape& mesh) {
    overlap.shape = &convex;
    overlap.meshToShape = shapeInMesh.inverse();
    overlap.shapeCenterInMesh = shapeInMesh.getOrigin();
    btVector3 lo, hi;
    convex.getAabb(shapeInMesh, lo, hi);
    const btVector3 pad(kTriggerSlop, kTriggerSlop, kTriggerSlop);
    mesh.processAllTriangles(&overlap, lo - pad, hi + pad);
}

// A trigger's overlap is read the moment it is tested and never kept by
// Bullet (no contact response, no solver), so every trigger pair fills one
// shared manifold instead of owning one: hundreds of new pairs cost no
// manifold each.
btPersistentManifold& SharedManifold() {
    static btPersistentManifold manifold(nullptr, nullptr, 0, 0.02f, 0.02f);
    return manifold;
}

class TriggerMeshAlgorithm : public btCollisionAlgorithm {
public:
    TriggerMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper*,
                         const btCollisionObjectWrapper*)
        : btCollisionAlgorithm(ci) {}

    void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1, const btDispatcherInfo&,
                          btManifoldResult* out) override {
        const bool meshFirst = w0->getCollisionShape()->isConcave();
        const btCollisionObjectWrapper* shapeWrap = meshFirst ? w1 : w0;
        const btCollisionObjectWrapper* meshWrap = meshFirst ? w0 : w1;
        _touching = false;

        const btTransform& meshFrame = meshWrap->getWorldTransform();
        TriangleOverlap overlap;
        FindTriangle(overlap, *shapeWrap->getCollisionShape(), meshFrame.inverse() * shapeWrap->getWorldTransform(),
                     *static_cast<const btConcaveShape*>(meshWrap->getCollisionShape()));
        if (!overlap.found) return;
        btPersistentManifold& manifold = SharedManifold();
        manifold.clearManifold();
        manifold.setBodies(w0->getCollisionObject(), w1->getCollisionObject());
        out->setPersistentManifold(&manifold);
        _touching = true;

        // One point says the pair overlaps; Bullet wants it on body 1 with
        // body 1's normal.
        const btVector3 onMesh = meshFrame * overlap.point;
        const btVector3 normal = meshFrame.getBasis() * overlap.normal;
        if (meshFirst)
            out->addContactPoint(-normal, onMesh + normal * overlap.separation, overlap.separation);
        else
            out->addContactPoint(normal, onMesh, overlap.separation);
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.f;
    }

    // Read right after the test, while the shared manifold holds this pair.
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (_touching) manifolds.push_back(&SharedManifold());
    }

private:
    bool _touching = false;
};

// Triggers take the separating-axis path; solid pairs keep Bullet's.
struct TriggerMeshCreateFunc : btCollisionAlgorithmCreateFunc {
    explicit TriggerMeshCreateFunc(btCollisionAlgorithmCreateFunc* bullets) : fallback(bullets) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override {
        if (!IsTrigger(a) && !IsTrigger(b)) return fallback->CreateCollisionAlgorithm(ci, a, b);
        void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerMeshAlgorithm));
        return new (memory) TriggerMeshAlgorithm(ci, a, b);
    }
    btCollisionAlgorithmCreateFunc* fallback;
};

}  // namespace

bool ConvexTouchesMesh(const btCollisionShape& convex, const btTransform& shapeInMesh, const btConcaveShape& mesh) {
    if (!IsBoxOrSphere(convex.getShapeType())) return false;
    TriangleOverlap overlap;
    overlap.where = false;
    FindTriangle(overlap, convex, shapeInMesh, mesh);
    return overlap.found;
}

bool ConvexTouchesTriangles(const btCollisionShape& convex, const btTransform& shapeInMesh, const float* vertices,
                            const int* indices, size_t triangles) {
    if (convex.getShapeType() == BOX_SHAPE_PROXYTYPE)
        return ConvexTouchesTriangles(false, static_cast<const btBoxShape&>(convex).getHalfExtentsWithMargin(), 0.f,
                                      shapeInMesh, vertices, indices, triangles);
    if (convex.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        return ConvexTouchesTriangles(true, btVector3(0, 0, 0), static_cast<const btSphereShape&>(convex).getRadius(),
                                      shapeInMesh, vertices, indices, triangles);
    return false;
}

bool ConvexTouchesTriangles(bool sphere, const btVector3& half, float radius, const btTransform& shapeInMesh,
                            const float* vertices, const int* indices, size_t triangles) {
    // The shape's box in mesh space (as Bullet's getAabb gives it), padded
    // by the slop as the tree walk's query is.
    const btMatrix3x3& r = shapeInMesh.getBasis();
    btVector3 extent(radius, radius, radius);
    if (!sphere)
        extent = btVector3(r[0].absolute().dot(half), r[1].absolute().dot(half), r[2].absolute().dot(half));
    extent += btVector3(kTriggerSlop, kTriggerSlop, kTriggerSlop);
    const btVector3 lo = shapeInMesh.getOrigin() - extent, hi = shapeInMesh.getOrigin() + extent;
    const btTransform meshToShape = shapeInMesh.inverse();
    for (size_t t = 0; t < triangles; ++t) {
        btVector3 tri[3];
        for (int k = 0; k < 3; ++k) {
            const float* v = vertices + 3 * static_cast<size_t>(indices[3 * t + k]);
            tri[k].setValue(v[0], v[1], v[2]);
        }
        btVector3 tlo = tri[0], thi = tri[0];
        tlo.setMin(tri[1]);
        tlo.setMin(tri[2]);
        thi.setMax(tri[1]);
        thi.setMax(tri[2]);
        if (tlo.x() > hi.x() || thi.x() < lo.x() || tlo.y() > hi.y() || thi.y() < lo.y() || tlo.z() > hi.z() ||
            thi.z() < lo.z())
            continue;
        const btVector3 local[3] = {meshToShape * tri[0], meshToShape * tri[1], meshToShape * tri[2]};
        const float s = sphere ? SphereTriangleSeparation(btVector3(0, 0, 0), radius, local) : BoxTriangleOverlap(half, local);
        if (s <= kTriggerSlop) return true;
    }
    return false;
}

float BoxTriangleSeparation(const btVector3& half, const btVector3 tri[3]) {
    float worst = -std::numeric_limits<float>::infinity();
    // Returns false once the axis separates the two by more than the slop.
    auto axis = [&](btVector3 a) {
        const float length = a.length();
        if (length < 1e-6f) return true;  // parallel edges: another axis covers it
        a /= length;
        const float p0 = a.dot(tri[0]), p1 = a.dot(tri[1]), p2 = a.dot(tri[2]);
        const float lo = std::min({p0, p1, p2}), hi = std::max({p0, p1, p2});
        const float r = half.x() * std::abs(a.x()) + half.y() * std::abs(a.y()) + half.z() * std::abs(a.z());
        worst = std::max(worst, std::max(lo - r, -r - hi));
        return worst <= kTriggerSlop;
    };
    const btVector3 faces[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const btVector3& f : faces)
        if (!axis(f)) return worst;
    const btVector3 edges[3] = {tri[1] - tri[0], tri[2] - tri[1], tri[0] - tri[2]};
    if (!axis(edges[0].cross(edges[1]))) return worst;
    for (const btVector3& f : faces)
        for (const btVector3& e : edges)
            if (!axis(f.cross(e))) return worst;
    return worst;
}

float SphereTriangleSeparation(const btVector3& center, float radius, const btVector3 tri[3]) {
    return (center - ClosestOnTriangle(center, tri[0], tri[1], tri[2])).length() - radius;
}

// A box's separation from a triangle, for a trigger that only asks whether
// they meet. When the triangle's point nearest the box's center lies inside
// the box they plainly do (a strip's nodes pressed into a wall, hundreds at
// once when the wall's collider is swapped), and the depth along the face
// normal stands for the full separating-axis answer; otherwise the full test.
float BoxTriangleOverlap(const btVector3& half, const btVector3 tri[3]) {
    const btVector3 c = ClosestOnTriangle(btVector3(0, 0, 0), tri[0], tri[1], tri[2]);
    if (std::abs(c.x()) > half.x() || std::abs(c.y()) > half.y() || std::abs(c.z()) > half.z())
        return BoxTriangleSeparation(half, tri);
    btVector3 n = (tri[1] - tri[0]).cross(tri[2] - tri[0]);
    const float length = n.length();
    if (length < 1e-12f) return BoxTriangleSeparation(half, tri);
    n /= length;
    const float d = n.dot(tri[0]);
    const float r = half.x() * std::abs(n.x()) + half.y() * std::abs(n.y()) + half.z() * std::abs(n.z());
    return std::min(std::max(d - r, -r - d), 0.f);
}

TriggerMeshAlgorithms::TriggerMeshAlgorithms(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config) {
    for (int shape : {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE}) {
        for (bool meshFirst : {false, true}) {
            const int a = meshFirst ? TRIANGLE_MESH_SHAPE_PROXYTYPE : shape;
            const int b = meshFirst ? shape : TRIANGLE_MESH_SHAPE_PROXYTYPE;
            _funcs.push_back(std::make_unique<TriggerMeshCreateFunc>(config.getCollisionAlgorithmCreateFunc(a, b)));
            dispatcher.registerCollisionCreateFunc(a, b, _funcs.back().get());
        }
    }
}

TriggerMeshAlgorithms::~TriggerMeshAlgorithms() = default;

}  // namespace physics_detail
