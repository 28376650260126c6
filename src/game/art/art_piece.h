#pragma once
#include <string>

#include "game/art/palette.h"
#include "platform/math/math.h"
#include "platform/render/primitives.h"

class Material;
class SceneObject;
class Transform;

// The look of the game's props, made in code: soft pastel colours and
// rounded built-in shapes. Props are only seen: they carry no collider, so a
// brush or a finger never meets them.
namespace Art {

// A shared flat-coloured material of the art ("Art/<name>").
Material* ArtMaterial(const std::string& name, const Color& color);

// A built-in shape under `parent` at a local pose, in the given colour.
SceneObject* Piece(PrimitiveType type, const std::string& name, Transform* parent, const Vec3& position,
                   const Quat& rotation, const Vec3& scale, const Color& color);

// The rotation that turns +Y (the axis of the built-in cylinder and
// capsule) onto `direction`.
Quat YTo(const Vec3& direction);

}  // namespace Art
