#pragma once
#include "platform/math/math.h"

class Material;
class MeshRenderer;
class Transform;

// A paint brush made in code: a cream tuft of bristles in a steel ferrule on
// a coral handle. It is built in the brush model's own space with the tuft's
// painting tip at the origin, where the brush's hit point sits, so when the
// model is lowered onto the wall the tip touches the wall where the paint
// lands. From there it rises up and toward the camera, so the player sees
// the brush standing on its paint, not covering it.
namespace Art {

struct BrushModel {
    MeshRenderer* bristles = nullptr;  // takes the paint colour (its second material)
};

// The tuft's far end, the handle's end: along this axis from the tip.
inline const Vec3 kBrushAxis{0.f, 0.62f, -0.78f};
// Lengths along the axis, in the model's units (the model is scaled by the brush size).
// At the middle size (scale 1) the brush is two units long and its tuft a
// little wider than the paint it lays.
inline constexpr float kBristleLength = 0.5f;
inline constexpr float kFerruleLength = 0.25f;
inline constexpr float kHandleLength = 1.3f;
inline constexpr float kTuftRadius = 0.12f;

// Adds the brush's pieces under `model`; `paintMaterial` goes second on the
// bristles, where the brush shows its colour.
BrushModel BuildBrush(Transform& model, Material* baseMaterial, Material* paintMaterial);

}  // namespace Art
