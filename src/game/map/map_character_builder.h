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
inline const Vec3 kCameraOffset{0.f, 9.f, -9.f};
}  // namespace MapCharacterBuild

SceneObject* BuildMapCharacter(const Vec3& at);
// A virtual camera following the character and looking at it; the caller
// gives it to the camera manager as the character camera.
VirtualCamera* BuildCharacterCamera(Transform& character);
