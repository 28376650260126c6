#pragma once

class Transform;

// A desk tape dispenser made in code: a rounded sky-blue body on a base, a
// roll of crepe masking tape on a cardboard core seen face-on, and a steel
// cutter at its foot, where the strip leaves it: the cutter is at the
// model's origin, the body and roll above it. The roll is built under
// `roll`, which the tape machine turns about its z axis as tape runs out,
// so the roll spins in view.
namespace Art {

// Where the roll's centre sits in the model, above the body.
inline constexpr float kRollHeight = 0.62f;

void BuildTapeDispenser(Transform& model, Transform& roll);

}  // namespace Art
