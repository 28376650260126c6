/*
 * Builds brushes, tape machines and coins from scaled primitives parented to the caller's
 * transforms. A kind string picks one branch; each brush branch also leaves its tuft's renderer in
 * the result, and the paint is put on it last. Machines split their pieces between two parents, so
 * the tape can turn while the body stands still. An unknown kind adds no piece, and the return
 * value tells the caller so.
 */
#include "game/art/store_tool_models.h"

#include <glm/geometric.hpp>

#include "game/art/art_piece.h"
#include "game/art/tape_dispenser_model.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace Art {

namespace {

// The quaternion is written w first, so this is the identity.
const Quat kNoTurn(1.f, 0.f, 0.f, 0.f);

// The tuft takes the paint as its second material, as the default brush does.
void TakePaint(MeshRenderer* bristles, const std::string& name, const Color& color, Material* paintMaterial) {
    if (!bristles) return;
    // Cleared first so the slots end up in a fixed order: bristles at 0, paint at 1. With a null
    // paint material only slot 0 is left.
    bristles->sharedMaterials.clear();
    bristles->sharedMaterials.emplace_back(ArtMaterial(name, color));
    if (paintMaterial) bristles->sharedMaterials.emplace_back(paintMaterial);
}

// Scales red, green and blue and keeps alpha, so a see-through colour stays as see-through. With
// `by` at 0.85, a channel of 0.8 becomes 0.68.
Color Darker(const Color& c, float by) { return Color(c.r * by, c.g * by, c.b * by, c.a); }

}  // namespace

BrushModel BuildStoreBrush(Transform& model, const std::string& kind, const std::string& prefix,
                           const ToolColors& colors, Material* paintMaterial) {
    // Unit length matters: the offsets below multiply the axis by plain lengths, so each piece
    // sits at a true distance from the tip at the origin.
    const Vec3 axis = glm::normalize(kBrushAxis);
    const Quat along = YTo(axis);
    const std::string p = prefix + " ";
    BrushModel parts;
    if (kind == "round") {
        // The built-in capsule and cylinder are two units tall, so their y scale is half the
        // length wanted. Centred at half of kBristleLength, the tuft runs from the tip at 0 to
        // kBristleLength, where the handle starts.
        SceneObject* tuft = Piece(PrimitiveType::Capsule, p + "Bristles", &model, axis * (kBristleLength * 0.5f), along,
                                  Vec3(kTuftRadius * 2.f, kBristleLength * 0.5f, kTuftRadius * 2.f), colors.tip);
        parts.bristles = tuft->GetComponent<MeshRenderer>();
        Piece(PrimitiveType::Cylinder, p + "Ferrule", &model, axis * (kBristleLength * 0.85f), along,
              Vec3(kTuftRadius * 2.2f, kFerruleLength * 0.5f, kTuftRadius * 2.2f), colors.trim);
        Piece(PrimitiveType::Capsule, p + "Handle", &model, axis * (kBristleLength + kHandleLength * 0.5f), along,
              Vec3(kTuftRadius * 1.3f, kHandleLength * 0.5f, kTuftRadius * 1.3f), colors.body);
        Piece(PrimitiveType::Sphere, p + "Knob", &model, axis * (kBristleLength + kHandleLength * 1.02f), kNoTurn,
              Vec3(kTuftRadius * 1.8f), Darker(colors.body, 0.85f));
    } else if (kind == "flat") {
        // A wide, thin tuft: it lays a broad band of paint.
        SceneObject* tuft = Piece(PrimitiveType::Cube, p + "Bristles", &model, axis * (kBristleLength * 0.45f), along,
                                  Vec3(kTuftRadius * 3.2f, kBristleLength * 0.9f, kTuftRadius * 0.8f), colors.tip);
        parts.bristles = tuft->GetComponent<MeshRenderer>();
        // A cube is one unit tall, so here the y scale is the full length, not half as for the
        // cylinders.
        Piece(PrimitiveType::Cube, p + "Ferrule", &model, axis * (kBristleLength + kFerruleLength * 0.3f), along,
              Vec3(kTuftRadius * 3.4f, kFerruleLength, kTuftRadius * 1.1f), colors.trim);
        Piece(PrimitiveType::Cube, p + "Handle", &model, axis * (kBristleLength + kFerruleLength + kHandleLength * 0.45f),
              along, Vec3(kTuftRadius * 1.6f, kHandleLength * 0.9f, kTuftRadius * 0.9f), colors.body);
        // The extra quarter turn is applied in the handle's own space, so the cylinder runs
        // through its thin side. It is 1.0 tuft radius long against a thickness of 0.9, so both
        // ends show as dark discs.
        Piece(PrimitiveType::Cylinder, p + "Hanging Hole", &model,
              axis * (kBristleLength + kFerruleLength + kHandleLength * 0.8f), along * glm::angleAxis(glm::radians(90.f), Vec3(1, 0, 0)),
              Vec3(kTuftRadius * 0.6f, kTuftRadius * 0.5f, kTuftRadius * 0.6f), Darker(colors.body, 0.7f));
    } else if (kind == "roller") {
        // The cover lies across the stroke, its underside at the tip.
        const float cover = kTuftRadius * 1.6f;
        // Turned about z, the cylinder lies along x and reaches 3 tuft radii to each side. Raising
        // the centre by half the cover's diameter puts its underside at y = 0, level with the tip.
        SceneObject* roller = Piece(PrimitiveType::Cylinder, p + "Cover", &model, Vec3(0.f, cover * 0.5f, -cover * 0.5f),
                                    glm::angleAxis(glm::radians(90.f), Vec3(0, 0, 1)), Vec3(cover, kTuftRadius * 3.f, cover),
                                    colors.tip);
        parts.bristles = roller->GetComponent<MeshRenderer>();
        // The wire starts at 3.2 tuft radii, just past the cover's end at 3. Frame Side is centred
        // on this same point, so move the two together.
        const Vec3 frameFrom(kTuftRadius * 3.2f, cover * 0.5f, -cover * 0.5f);
        const Vec3 frameTo = axis * (kBristleLength + kFerruleLength);
        Piece(PrimitiveType::Cylinder, p + "Frame Side", &model, Vec3(kTuftRadius * 3.2f, cover * 0.5f, -cover * 0.5f),
              glm::angleAxis(glm::radians(90.f), Vec3(0, 0, 1)), Vec3(0.05f, 0.06f, 0.05f), colors.trim);
        const Vec3 frameMid = (frameFrom + frameTo) * 0.5f;
        // A rod between two points: centred midway, its y turned along the difference, and half
        // the distance as y scale.
        Piece(PrimitiveType::Cylinder, p + "Frame", &model, frameMid, YTo(frameTo - frameFrom),
              Vec3(0.05f, glm::length(frameTo - frameFrom) * 0.5f, 0.05f), colors.trim);
        Piece(PrimitiveType::Capsule, p + "Grip", &model, axis * (kBristleLength + kFerruleLength + kHandleLength * 0.4f),
              along, Vec3(kTuftRadius * 1.7f, kHandleLength * 0.4f, kTuftRadius * 1.7f), colors.body);
    } else {
        // Leaves before the paint step with nothing built.
        return parts;
    }
    TakePaint(parts.bristles, p + "Bristles", colors.tip, paintMaterial);
    return parts;
}

// The roll's pieces go under `roll` and the rest under `model`. This code never places `roll`
// itself: the gun's guard and the ring are centred at kRollHeight, so they surround the tape only
// if the caller puts `roll` there.
bool BuildStoreTapeMachine(Transform& model, Transform& roll, const std::string& kind, const std::string& prefix,
                           const ToolColors& colors) {
    const std::string p = prefix + " ";
    const Quat faceOn = glm::angleAxis(glm::radians(90.f), Vec3(1, 0, 0));
    // Centred on the roll's origin, so turning `roll` spins the tape in place. The width is used
    // as a y scale, so the depth is twice it: 0.12 gives 0.24. The core is a tenth deeper and set
    // 0.01 toward -z, so it shows in front of the tape's face.
    auto tapeRoll = [&](float radius, float width) {
        Piece(PrimitiveType::Cylinder, p + "Tape", &roll, Vec3(0.f), faceOn, Vec3(radius * 2.f, width, radius * 2.f),
              colors.tip);
        Piece(PrimitiveType::Cylinder, p + "Core", &roll, Vec3(0.f, 0.f, -0.01f), faceOn,
              Vec3(radius * 1.1f, width * 1.1f, radius * 1.1f), Darker(colors.tip, 0.75f));
    };
    if (kind == "desk") {
        Piece(PrimitiveType::Cube, p + "Base", &model, Vec3(0.f, 0.08f, 0.f), kNoTurn, Vec3(1.1f, 0.16f, 0.5f), colors.trim);
        Piece(PrimitiveType::Capsule, p + "Body", &model, Vec3(0.f, 0.4f, 0.05f), glm::angleAxis(glm::radians(90.f), Vec3(0, 0, 1)),
              Vec3(0.5f, 0.45f, 0.4f), colors.body);
        Piece(PrimitiveType::Cube, p + "Cutter", &model, Vec3(0.f, 0.02f, -0.2f), kNoTurn, Vec3(0.5f, 0.04f, 0.08f),
              Palette::kCutter);
        tapeRoll(0.26f, 0.12f);
    } else if (kind == "gun") {
        Piece(PrimitiveType::Cube, p + "Frame", &model, Vec3(0.f, 0.45f, 0.02f), kNoTurn, Vec3(0.16f, 0.9f, 0.12f), colors.body);
        Piece(PrimitiveType::Capsule, p + "Grip", &model, Vec3(0.3f, 0.75f, 0.05f),
              glm::angleAxis(glm::radians(-35.f), Vec3(0, 0, 1)), Vec3(0.16f, 0.3f, 0.16f), colors.trim);
        Piece(PrimitiveType::Cube, p + "Cutter", &model, Vec3(0.f, 0.03f, -0.08f), kNoTurn, Vec3(0.45f, 0.05f, 0.06f),
              Palette::kCutter);
        // At 0.7 across behind a 0.6 tape, the guard shows as a rim 0.05 wide.
        Piece(PrimitiveType::Cylinder, p + "Guard", &model, Vec3(0.f, Art::kRollHeight, 0.06f), faceOn,
              Vec3(0.7f, 0.04f, 0.7f), Darker(colors.body, 0.9f));
        tapeRoll(0.3f, 0.14f);
    } else if (kind == "ring") {
        Piece(PrimitiveType::Cylinder, p + "Wrist Ring", &model, Vec3(0.f, Art::kRollHeight, 0.05f), faceOn,
              Vec3(0.78f, 0.06f, 0.78f), colors.body);
        // The arm runs from y = 0 at the strip's exit to 0.9 of kRollHeight, which is 0.558 for
        // 0.62.
        Piece(PrimitiveType::Cube, p + "Arm", &model, Vec3(0.f, Art::kRollHeight * 0.45f, 0.f), kNoTurn,
              Vec3(0.1f, Art::kRollHeight * 0.9f, 0.08f), colors.trim);
        Piece(PrimitiveType::Sphere, p + "Blade Cap", &model, Vec3(0.f, 0.04f, -0.05f), kNoTurn, Vec3(0.16f), colors.trim);
        tapeRoll(0.22f, 0.1f);
    } else {
        return false;
    }
    return true;
}

void BuildCoin(Transform& coin, float radius, const Color& color) {
    const Quat onEdge = glm::angleAxis(glm::radians(90.f), Vec3(1, 0, 0));
    // The face is narrower but thicker than the rim, 0.44 of the radius against 0.36, so it shows
    // on both sides. At equal thickness the two surfaces would coincide and flicker.
    Piece(PrimitiveType::Cylinder, "Coin Rim", &coin, Vec3(0.f), onEdge, Vec3(radius * 2.f, radius * 0.18f, radius * 2.f),
          Darker(color, 0.85f));
    Piece(PrimitiveType::Cylinder, "Coin Face", &coin, Vec3(0.f), onEdge, Vec3(radius * 1.7f, radius * 0.22f, radius * 1.7f),
          color);
}

}  // namespace Art
