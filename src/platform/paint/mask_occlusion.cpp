/*
 * Flattens the registered masks' triangles into a stamp's right, up and forward frame, then
 * answers point queries against that flat list. Gather does the mesh work once; Blocks reads only
 * the stored triangles, rejecting by box before it computes weights. The triangles keep plain
 * pointers to shapes and owners, so use the result while the masks it came from still exist.
 */
#include "platform/paint/mask_occlusion.h"

#include <algorithm>
#include <cmath>

#include "platform/object/scene_object.h"
#include "platform/paint/paint_mask.h"
#include "platform/paint/paint_registry.h"
#include "platform/paint/paint_stamp.h"
#include "platform/render/mesh.h"

namespace {

// Twice the signed area of the triangle spanned by a and b; swapping them flips the sign.
float Cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// A mask lying on the surface (tape is as flat as the wall) still counts as
// in front of it.
constexpr float kCoplanar = 1e-4f;

}  // namespace

MaskOcclusion MaskOcclusion::Gather(const PaintStamp& stamp) {
    MaskOcclusion out;
    PaintRegistry* registry = PaintRegistry::Find();
    if (!registry || !registry->maskCameraActive()) return out;
    const float reach = stamp.reach();
    for (PaintMask* mask : registry->masks()) {
        Mesh* mesh = mask->mesh();
        if (!mesh || mesh->indices.size() < 3) continue;
        const Mat4 toWorld = mask->transform().localToWorldMatrix();
        const bool haveUvs = mesh->uvs.size() == mesh->positions.size();
        const Texture* shape = mask->_shape.get();
        // Uvs are read with the position indices, so without one per vertex, or with a zero-width
        // picture, the mask counts as solid.
        if (shape && (!haveUvs || shape->width() == 0)) shape = nullptr;
        // Project every vertex once onto the stamp's frame.
        std::vector<Vec3> projected(mesh->positions.size());
        for (size_t i = 0; i < projected.size(); ++i) {
            const Vec3 rel = Vec3(toWorld * Vec4(mesh->positions[i], 1.f)) - stamp.center;
            projected[i] = Vec3(glm::dot(rel, stamp.right), glm::dot(rel, stamp.up), glm::dot(rel, stamp.forward));
        }
        for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
            const uint32_t i0 = mesh->indices[t], i1 = mesh->indices[t + 1], i2 = mesh->indices[t + 2];
            if (i0 >= projected.size() || i1 >= projected.size() || i2 >= projected.size()) continue;
            const Vec3 p0 = projected[i0], p1 = projected[i1], p2 = projected[i2];
            Triangle tri;
            tri.a = Vec2(p0);
            tri.b = Vec2(p1);
            tri.c = Vec2(p2);
            tri.lo = glm::min(tri.a, glm::min(tri.b, tri.c));
            tri.hi = glm::max(tri.a, glm::max(tri.b, tri.c));
            // Only triangles whose shadow can fall inside the stamp matter.
            if (tri.lo.x > reach || tri.lo.y > reach || tri.hi.x < -reach || tri.hi.y < -reach) continue;
            const float area = Cross2(tri.b - tri.a, tri.c - tri.a);
            if (std::abs(area) < 1e-14f) continue;  // edge-on to the paint: casts no shadow
            // Keeps the sign of the area, so weights inside come out positive for either winding.
            // For a (0,0), b (0,2), c (2,0) the area is -4; at p (0.5,0.5) the cross products -2
            // and -1 become weights 0.5 and 0.25, leaving 0.25 for c.
            tri.invArea = 1.f / area;
            tri.wa = p0.z;
            tri.wb = p1.z;
            tri.wc = p2.z;
            tri.shape = shape;
            if (shape) {
                tri.uva = mesh->uvs[i0];
                tri.uvb = mesh->uvs[i1];
                tri.uvc = mesh->uvs[i2];
            }
            tri.owner = mask->sceneObject();
            out._triangles.push_back(tri);
        }
    }
    return out;
}

bool MaskOcclusion::Blocks(float u, float v, float w, const SceneObject* receiver) const {
    const Vec2 p(u, v);
    for (const Triangle& t : _triangles) {
        if (p.x < t.lo.x || p.y < t.lo.y || p.x > t.hi.x || p.y > t.hi.y) continue;
        if (t.owner == receiver) continue;
        const float b0 = Cross2(t.b - p, t.c - p) * t.invArea;
        const float b1 = Cross2(t.c - p, t.a - p) * t.invArea;
        const float b2 = 1.f - b0 - b1;
        // The slack keeps a point on an edge shared by two triangles from slipping between them
        // through rounding.
        if (b0 < -1e-6f || b1 < -1e-6f || b2 < -1e-6f) continue;
        const float maskDepth = b0 * t.wa + b1 * t.wb + b2 * t.wc;
        // Depth grows along forward: for a texel at 0.5, a mask at 0.50005 still blocks and one at
        // 0.5002 does not.
        if (maskDepth > w + kCoplanar) continue;  // the mask is behind this texel
        // A hole rules out only this triangle; a later one may still block.
        if (t.shape && t.shape->Sample(t.uva * b0 + t.uvb * b1 + t.uvc * b2).a < 0.5f) continue;
        return true;
    }
    return false;
}
