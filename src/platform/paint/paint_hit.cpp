/*
 * Tests the segment against the triangles of each registered paintable in turn and keeps the
 * smallest segment parameter found. Texel, uv and normal are overwritten at each nearer crossing,
 * while point and distance are worked out once at the end from the winning parameter. When nothing
 * is crossed, hit keeps whatever it held before.
 */
#include "platform/paint/paint_hit.h"

#include <algorithm>
#include <cmath>

#include "platform/object/scene_object.h"
#include "platform/paint/paint_registry.h"
#include "platform/paint/paintable_texture.h"
#include "platform/render/mesh.h"

bool RaycastPaintables(const Vec3& a, const Vec3& b, PaintHit& hit) {
    PaintRegistry* registry = PaintRegistry::Find();
    if (!registry) return false;
    bool found = false;
    float bestT = std::numeric_limits<float>::max();
    for (PaintableTexture* p : registry->paintables()) {
        Mesh* mesh = p->mesh();
        if (!mesh || mesh->uvs.size() != mesh->positions.size()) continue;
        // An affine map keeps the segment parameter, so test in mesh space.
        const Mat4 toLocal = p->transform().worldToLocalMatrix();
        const Vec3 la = Vec3(toLocal * Vec4(a, 1.f)), lb = Vec3(toLocal * Vec4(b, 1.f));
        const Vec3 dir = lb - la;
        for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
            const uint32_t i0 = mesh->indices[t], i1 = mesh->indices[t + 1], i2 = mesh->indices[t + 2];
            if (std::max({i0, i1, i2}) >= mesh->positions.size()) continue;
            const Vec3 p0 = mesh->positions[i0], e1 = mesh->positions[i1] - p0, e2 = mesh->positions[i2] - p0;
            // Moeller-Trumbore, both sides: a probe reads paint whichever way it looks.
            const Vec3 pv = glm::cross(dir, e2);
            const float det = glm::dot(e1, pv);
            // The segment runs parallel to the face, or one of them is degenerate, so there is no
            // single crossing to divide for.
            if (std::abs(det) < 1e-12f) continue;
            const float inv = 1.f / det;
            const Vec3 tv = la - p0;
            const float u = glm::dot(tv, pv) * inv;
            if (u < 0.f || u > 1.f) continue;
            const Vec3 qv = glm::cross(tv, e1);
            const float v = glm::dot(dir, qv) * inv;
            if (v < 0.f || u + v > 1.f) continue;
            const float s = glm::dot(e2, qv) * inv;
            // Outside 0 to 1 the crossing lies past an end of the segment; on a tie the first face
            // found stays.
            if (s < 0.f || s > 1.f || s >= bestT) continue;
            bestT = s;
            found = true;
            const Vec2 uv = mesh->uvs[i0] * (1.f - u - v) + mesh->uvs[i1] * u + mesh->uvs[i2] * v;
            Texture* tex = p->texture();
            hit.paintable.Reset(p);
            hit.uv = uv;
            // On a texture 256 wide, uv 0.5 gives texel 128, and uv 1 gives 256, clamped to 255.
            // Uvs outside 0 to 1 land on the border texel instead of wrapping.
            hit.x = std::clamp(static_cast<int>(std::floor(uv.x * tex->width())), 0, tex->width() - 1);
            hit.y = std::clamp(static_cast<int>(std::floor(uv.y * tex->height())), 0, tex->height() - 1);
            // The inverse transpose keeps the normal perpendicular to the face under uneven scale.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(p->transform().localToWorldMatrix())));
            Vec3 n = normalMatrix * glm::cross(e1, e2);
            const float len = glm::length(n);
            hit.normal = len > 0.f ? n / len : Vec3(0, 0, -1);
        }
    }
    if (found) {
        hit.point = a + (b - a) * bestT;
        hit.distance = glm::length(b - a) * bestT;
    }
    return found;
}
