#pragma once
#include "platform/math/math.h"

class SceneObject;
class Transform;

// The room the wall stands in, made in code: a light oak floor running from
// the wall toward the camera, a painted skirting board under the wall's foot,
// powder-blue side walls at its two edges and a cornice over its top. The
// wall is the plane z = 0 facing -z; `wallCentre` and `wallSize` are its
// rectangle. None of the room covers the wall, and it has no colliders, so
// no tool meets it.
namespace Art {

inline constexpr float kRoomDepth = 6.f;  // how far the floor and side walls come toward the camera
inline constexpr float kSkirtingHeight = 0.22f;

SceneObject* BuildRoom(Transform* parent, Vec2 wallCentre, Vec2 wallSize);

}  // namespace Art
