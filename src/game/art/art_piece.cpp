/*
 * Builds one prop piece from a built-in shape: the primitive is created under its parent, posed in
 * local space, then given a material shared by name. YTo supplies the rotation for pieces that lie
 * along a direction.
 */
#include "game/art/art_piece.h"

#include <glm/geometric.hpp>

#include "platform/object/asset.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace Art {

Material* ArtMaterial(const std::string& name, const Color& color) { return Material::Shared("Art/" + name, color); }

SceneObject* Piece(PrimitiveType type, const std::string& name, Transform* parent, const Vec3& position,
                   const Quat& rotation, const Vec3& scale, const Color& color) {
    SceneObject* o = Primitives::CreatePrimitive(type, name, parent);
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalRotation(rotation);
    o->transform().SetLocalScale(scale);
    if (auto* renderer = o->GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(ArtMaterial(name, color));
    return o;
}

// `direction` must not be zero, since it is normalised. The pair (1 + cos, cross) is the
// half-angle quaternion before scaling: for +X it is (1, 0, 0, -1), a quarter turn about Z. Near
// straight down both parts vanish, hence the separate case.
Quat YTo(const Vec3& direction) {
    const Vec3 from(0.f, 1.f, 0.f);
    const Vec3 to = glm::normalize(direction);
    const float w = 1.f + glm::dot(from, to);
    // Straight down: half a turn about X.
    if (w < 1e-6f) return Quat(0.f, 1.f, 0.f, 0.f);
    const Vec3 v = glm::cross(from, to);
    return glm::normalize(Quat(w, v.x, v.y, v.z));
}

}  // namespace Art
