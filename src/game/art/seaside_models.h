#pragma once
#include <string>

#include "platform/math/math.h"

class SceneObject;
class Transform;

// The seaside house's own scenery, in the props' pastel, rounded style: a
// striped lighthouse to paint and the beach huts around it. Like the other
// map models each stands with its foot at its origin, faces -Z and carries
// no collider (the map builder gives it the box the map's scenery names).
namespace Art {

// A round tower of rings in turn `stripes` and white, a railed gallery, a
// glowing lantern and a domed cap in `cap`, a door at its foot. About
// kLighthouseHeight tall and kLighthouseAcross wide at its base.
inline constexpr float kLighthouseHeight = 5.9f;
inline constexpr float kLighthouseAcross = 2.2f;
SceneObject* BuildLighthouse(Transform* parent, const std::string& name, const Color& stripes, const Color& cap);

// A small hut of boards in `walls` with a striped front in `stripes`, a
// pitched roof and a door. Its own size is kBeachHutSize (width, wall
// height, depth); the roof rises above it.
inline const Vec3 kBeachHutSize{1.6f, 1.5f, 1.4f};
SceneObject* BuildBeachHut(Transform* parent, const std::string& name, const Color& walls, const Color& stripes);

}  // namespace Art
