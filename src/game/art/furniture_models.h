#pragma once
#include <string>

#include "platform/math/math.h"

class SceneObject;
class Transform;

// The room's furniture in its finished look, made in code in the props'
// pastel, rounded style. Each model stands with its foot at its origin (put
// the origin on the floor) and grows up +Y; it is narrow, so it can stand
// beside the wall's middle, where the screens put their buttons, and leave
// the wall itself in view. No colliders: the furniture is only seen.
namespace Art {

// A floor lamp: a round foot, a slim stem and a soft drum shade in `shade`.
inline constexpr float kFloorLampHeight = 2.9f;  // its shade over a caption beside it
inline constexpr float kFloorLampRadius = 0.42f;  // the shade's, the widest part
SceneObject* BuildFloorLamp(Transform* parent, const std::string& name, const Color& shade);

// A potted plant: a rounded pot in `pot` with a rim, and long rounded
// leaves in greens fanning up out of it.
inline constexpr float kPlantHeight = 1.6f;
inline constexpr float kPlantRadius = 0.5f;  // the leaves' spread
SceneObject* BuildPlant(Transform* parent, const std::string& name, const Color& pot);

}  // namespace Art
