#pragma once
#include "platform/math/math.h"

class CameraManager;
class SceneObject;
class Transform;
class TransitionsController;

// The single-instance services a scene gives the level played in it: the
// main camera with the rig's brain, the input manager, the camera manager
// and the screen cover. The game scene holds one of each for every level
// the map creates; a level played in a scene of its own (development, the
// bake) gets them from its scene too, so a level never brings a copy.
namespace SceneServices {

// How long the cover takes to close or open; the level's go-to-level step
// and the recorded plays are timed with it. After Start the cover closes,
// opens on the marker's flight and closes again before the wall opens: at a
// quarter second a slide, the player waits about two seconds in all.
inline constexpr float kCoverTime = 0.25f;
// The cover's canvas draws over the level's screens and the map's popup,
// under the loop's menus.
inline constexpr int kCoverSortingOrder = 5;

// Each is made under `parent` (the scene's root when null).
// The camera the rig's brain drives, tagged "MainCamera".
SceneObject* MainCamera(const Vec3& at, float fieldOfView, const Color& background, Transform* parent = nullptr);
SceneObject* Input(Transform* parent = nullptr);
// Inactive: add the scene's own cameras to _cameras, then switch it on.
CameraManager* Cameras(Transform* parent = nullptr);
// The two sliding halves on a canvas of their own.
TransitionsController* Transitions(Transform* parent = nullptr);

}  // namespace SceneServices
