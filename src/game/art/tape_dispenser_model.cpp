#include "game/art/tape_dispenser_model.h"

#include "game/art/art_piece.h"
#include "platform/object/transform.h"

namespace Art {

namespace {
const Quat kNoTurn(1.f, 0.f, 0.f, 0.f);
// The built-in cylinder stands on y; turned a quarter about x it faces the camera.
const Quat kFaceOn(0.70710678f, -0.70710678f, 0.f, 0.f);
}  // namespace

void BuildTapeDispenser(Transform& model, Transform& roll) {
    // The body: a rounded block on a wider, darker foot.
    // The cutter sits at the model's origin, where the strip comes out.
    Piece(PrimitiveType::Capsule, "Dispenser Body", &model, {0.f, 0.4f, 0.f}, Quat(0.70710678f, 0.f, 0.f, 0.70710678f),
          Vec3(0.5f, 0.42f, 0.4f), Palette::kDispenser);
    Piece(PrimitiveType::Cube, "Dispenser Base", &model, {0.f, 0.1f, 0.02f}, kNoTurn, Vec3(0.95f, 0.16f, 0.42f),
          Palette::kDispenserBase);
    Piece(PrimitiveType::Cube, "Cutter", &model, {0.f, 0.f, -0.12f}, kNoTurn, Vec3(0.5f, 0.05f, 0.12f),
          Palette::kCutter);

    // The roll, face-on: the tape's wound side, its face, and the core.
    Piece(PrimitiveType::Cylinder, "Tape Roll", &roll, {0.f, 0.f, 0.f}, kFaceOn, Vec3(0.62f, 0.12f, 0.62f),
          Palette::kMaskingTape);
    Piece(PrimitiveType::Ring, "Tape Face", &roll, {0.f, 0.f, -0.125f}, kNoTurn, Vec3(0.62f), Palette::kMaskingTape);
    Piece(PrimitiveType::Cylinder, "Tape Core", &roll, {0.f, 0.f, 0.f}, kFaceOn, Vec3(0.34f, 0.14f, 0.34f),
          Palette::kTapeCore);
    // A mark on the face shows the roll turning.
    Piece(PrimitiveType::Cube, "Tape Mark", &roll, {0.f, 0.22f, -0.13f}, kNoTurn, Vec3(0.04f, 0.1f, 0.01f),
          Palette::kTapeCore);
}

}  // namespace Art
