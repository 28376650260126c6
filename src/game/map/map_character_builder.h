#pragma once
#include "platform/math/math.h"

class SceneObject;
class Transform;
class VirtualCamera;

// The map character as the game scene holds it: the object tagged "Player",
// a small rounded figure with one capsule collider that walks with the
// joystick, turns, animates by "Blend" (its legs and arms swing) and stays
// on the "Ground" layer; and the camera that follows it.
namespace MapCharacterBuild {
inline constexpr float kSpeed = 4.f;
// The character camera's place from the character: behind and above it.
inline const Vec3 kCameraOffset{0.f, 10.f, -8.f};
// The camera looks this far ahead of the character (world units, +z: up the
// screen), so the character walks in the lower part of the portrait screen
// and the map before it fills the rest.
inline const Vec3 kCameraLookAhead{0.f, 0.f, 3.5f};
}  // namespace MapCharacterBuild

SceneObject* BuildMapCharacter(const Vec3& at);
// A virtual camera following the character, looking over it towards the
// map ahead with a fixed tilt (it does not swing as the character turns); the caller
// gives it to the camera manager as the character camera.
VirtualCamera* BuildCharacterCamera(Transform& character);
