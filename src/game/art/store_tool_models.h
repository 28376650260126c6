#pragma once
#include <string>

#include "game/art/brush_model.h"
#include "platform/math/math.h"

class Material;
class Transform;

// The tool models the store sells, made in code in the style of the
// default brush and dispenser. A brush model is built with its painting
// tip at the origin, rising along kBrushAxis; a tape-machine model with the
// strip's exit at the origin and its roll built under `roll`.
namespace Art {

struct ToolColors {
    Color body = Color::White();  // a brush's handle, a machine's body
    Color trim = Color::White();  // the ferrule or frame; the base or grip
    Color tip = Color::White();   // the bristles or roller cover; the tape
};

// "round": a round tuft in a round ferrule; "flat": a wide flat tuft in a
// flat ferrule on a square handle; "roller": a roller cover across a bent
// wire frame on a thick grip. `prefix` keeps each model's materials its own.
// Null bristles for an unknown kind.
BrushModel BuildStoreBrush(Transform& model, const std::string& kind, const std::string& prefix,
                           const ToolColors& colors, Material* paintMaterial);

// "desk": a dispenser on a base; "gun": a pistol-grip tape gun; "ring": a
// hand ring that holds the roll on the wrist. False for an unknown kind.
bool BuildStoreTapeMachine(Transform& model, Transform& roll, const std::string& kind, const std::string& prefix,
                           const ToolColors& colors);

// A coin standing on its edge: a thin gold disc with a raised rim.
void BuildCoin(Transform& coin, float radius, const Color& color);

}  // namespace Art
