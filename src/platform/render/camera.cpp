/*
 * Converts points between world, viewport and screen space, builds the view and projection
 * matrices, and picks cameras from the registry that enabling and disabling keep up to date.
 * Screen conversions go through viewport space, using pixelRect, while world conversions use the
 * transform and HalfExtentAt rather than the matrices. The two routes share the same field of view
 * clamp and aspect, so a change to one must be matched in the other or picked points drift from
 * the drawn image.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/scene/find.h"
#include "platform/render/screen.h"
#include "platform/render/camera_registry.h"

REGISTER_COMPONENT(Camera);

namespace {
// Our world looks along +Z; GL view space looks along -Z.
const Mat4 kFlipZ = glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f));
}  // namespace

void Camera::OnEnable() { CameraRegistry::Current().Add(this); }

void Camera::OnDisable() {
    // Find gives null when there is no engine, so disabling a camera then does nothing.
    if (auto* r = CameraRegistry::Find()) r->Remove(this);
}


// The registry has no useful order, so FoundBefore decides among several candidates, and the
// result does not depend on which camera was enabled first.
Camera* Camera::main() {
    CameraRegistry* registry = CameraRegistry::Find();
    if (!registry) return nullptr;
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    for (Camera* c : registry->cameras()) {
        if (!c->isActiveAndEnabled() || c->sceneObject()->destroyRequested()) continue;
        if (c->sceneObject()->CompareTag("MainCamera") && (!tagged || FoundBefore(c, tagged))) tagged = c;
        if (!first || FoundBefore(c, first)) first = c;
    }
    return tagged ? tagged : first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (CameraRegistry* registry = CameraRegistry::Find())
        for (Camera* c : registry->cameras())
            if (c->isActiveAndEnabled() && !c->sceneObject()->destroyRequested()) out.push_back(c);
    std::sort(out.begin(), out.end(), FoundBefore);
    // The stable sort keeps the FoundBefore order from the line above among cameras of equal
    // depth.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Vec4 Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float x0 = std::clamp(rect.x, 0.f, 1.f), y0 = std::clamp(rect.y, 0.f, 1.f);
    // The far edges are clamped rather than the size, so a rectangle reaching off screen is cut: x
    // 0.5 with width 1 on a 1920 pixel screen gives x 960 and width 960.
    float x1 = std::clamp(rect.x + rect.z, 0.f, 1.f), y1 = std::clamp(rect.y + rect.w, 0.f, 1.f);
    // A degenerate rectangle keeps one pixel so conversions stay finite.
    return {x0 * w, y0 * h, std::max((x1 - x0) * w, 1.f), std::max((y1 - y0) * h, 1.f)};
}

float Camera::aspect() const {
    Vec4 r = pixelRect();
    return r.z / r.w;
}

Mat4 Camera::cameraToWorldMatrix() const {
    // Scale on the camera's object does not stretch the view.
    Mat4 placement = glm::translate(Mat4(1.f), transform().position()) * glm::mat4_cast(transform().rotation());
    // The flip is on the right, so it acts on view coordinates first: a view-space point at z -5
    // becomes +5 along the object's forward before it is placed in the world.
    return placement * kFlipZ;
}

Mat4 Camera::worldToCameraMatrix() const { return glm::inverse(cameraToWorldMatrix()); }

Mat4 Camera::projectionMatrix() const {
    // Near is kept above zero and far beyond near, since equal planes would divide by zero in the
    // projection.
    float n = std::max(nearClipPlane, 1e-4f);
    float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        float hy = orthographicSize, hx = orthographicSize * aspect();
        return glm::ortho(-hx, hx, -hy, hy, n, f);
    }
    return glm::perspective(std::clamp(fieldOfView, 1e-3f, 179.f) * math::kDeg2Rad, aspect(), n, f);
}

// At 60 degrees and distance 10 the half height is tan(30°) * 10, about 5.77. A negative distance
// gives negative extents.
Vec2 Camera::HalfExtentAt(float distance) const {
    if (orthographic) return {orthographicSize * aspect(), orthographicSize};
    float hy = std::tan(std::clamp(fieldOfView, 1e-3f, 179.f) * 0.5f * math::kDeg2Rad) * distance;
    return {hy * aspect(), hy};
}

// Behind a perspective camera both the depth and the half extents are negative, so x and y come
// out mirrored. Callers must check that z is positive before treating the point as visible.
Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    // Camera-local coordinates: x right, y up, z forward.
    Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    float depthAlong = local.z;
    Vec2 half = HalfExtentAt(orthographic ? 1.f : depthAlong);
    // A point exactly on the camera plane has no perspective image; keep it finite.
    if (!orthographic && std::abs(depthAlong) < 1e-7f) half = HalfExtentAt(1e-7f);
    Vec2 ndc{local.x / half.x, local.y / half.y};
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depthAlong};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

// Inverse of WorldToViewportPoint: viewport 0..1 is mapped to -1..1 and scaled by the half extent
// at depth z. In perspective, z 0 collapses every point onto the camera position.
Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    Vec2 half = HalfExtentAt(viewport.z);
    Vec3 local{(viewport.x * 2.f - 1.f) * half.x, (viewport.y * 2.f - 1.f) * half.y, viewport.z};
    return transform().position() + transform().rotation() * local;
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
    Vec4 r = pixelRect();
    return {(screen.x - r.x) / r.z, (screen.y - r.y) / r.w, screen.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
    Vec4 r = pixelRect();
    return {r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z};
}

Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
    Vec3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(nearPoint, transform().forward());
    // A second point one unit deeper at the same viewport position gives the direction, as the
    // difference of the two.
    Vec3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1.f});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    Vec3 v = ScreenToViewportPoint({screen.x, screen.y, 0.f});
    return ViewportPointToRay({v.x, v.y});
}
