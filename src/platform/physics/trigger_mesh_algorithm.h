#pragma once
// Overlap of a trigger box or sphere with a triangle mesh.
//
// A trigger only needs to know whether it overlaps, never how deep or
// where to push. Bullet's general convex-against-mesh path finds an
// algorithm per triangle and runs GJK and EPA on each, which is what a
// tape node lying in the wall costs it (several microseconds a pair, and a
// level swaps in the wall's mesh under hundreds of nodes at once). This
// path walks the mesh's own tree for the triangles near the trigger and
// runs an exact separating-axis test on each; it reports one point, at the
// separation it found, on the pair's manifold.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

namespace physics_detail {

// Largest separation, in world units, over the axes tested: at most 0 when
// the two overlap. Exposed for tests; `tri` is in the box's own space.
float BoxTriangleSeparation(const btVector3& half, const btVector3 tri[3]);
// The same question answered cheaply when the two plainly meet: the
// separation is then at most zero (the depth along the face normal), not
// the full test's value. Beyond that it is the full test's answer.
float BoxTriangleOverlap(const btVector3& half, const btVector3 tri[3]);
float SphereTriangleSeparation(const btVector3& center, float radius, const btVector3 tri[3]);

// Whether a box or sphere overlaps a triangle mesh, `shapeInMesh` placing
// it in the mesh's space: the same verdict the dispatcher's trigger path
// gives. The first walks the mesh's tree; the second takes the triangles
// one by one (xyz vertices, three indices a triangle), which a mesh of a
// few triangles (a wall's quad) answers faster.
bool ConvexTouchesMesh(const btCollisionShape& convex, const btTransform& shapeInMesh, const btConcaveShape& mesh);
bool ConvexTouchesTriangles(const btCollisionShape& convex, const btTransform& shapeInMesh, const float* vertices,
                            const int* indices, size_t triangles);
// The same for a box of half extents `half` (with margin) or, with `sphere`, a ball of `radius`.
bool ConvexTouchesTriangles(bool sphere, const btVector3& half, float radius, const btTransform& shapeInMesh,
                            const float* vertices, const int* indices, size_t triangles);
inline bool IsBoxOrSphere(int shapeType) { return shapeType == BOX_SHAPE_PROXYTYPE || shapeType == SPHERE_SHAPE_PROXYTYPE; }

// Registers the trigger path on the dispatcher for boxes and spheres
// against triangle meshes; everything else keeps Bullet's own algorithms.
class TriggerMeshAlgorithms {
public:
    TriggerMeshAlgorithms(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config);
    ~TriggerMeshAlgorithms();

private:
    std::vector<std::unique_ptr<btCollisionAlgorithmCreateFunc>> _funcs;
};

}  // namespace physics_detail
