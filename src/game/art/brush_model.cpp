/*
 * Strings four pieces along one normalised axis from the painting tip at the model's origin: tuft,
 * ferrule, handle and end knob. Each start is derived from the lengths before it, so changing one
 * length shifts what follows. Only the tuft's renderer is handed back, for recolouring.
 */
#include "game/art/brush_model.h"

#include <glm/geometric.hpp>

#include "game/art/art_piece.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace Art {

BrushModel BuildBrush(Transform& model, Material* baseMaterial, Material* paintMaterial) {
    const Vec3 axis = glm::normalize(kBrushAxis);
    const Quat along = YTo(axis);
    BrushModel parts;

    // The tuft: a capsule flattened across, its rounded end at the tip.
    const float tuftRadius = kTuftRadius;
    // The centre lies half a length out, which leaves the tip exactly on the origin.
    const Vec3 tuftCentre = axis * (kBristleLength * 0.5f);
    SceneObject* tuft = Piece(PrimitiveType::Capsule, "Bristles", &model, tuftCentre, along,
                              Vec3(tuftRadius * 2.f, kBristleLength * 0.5f, tuftRadius * 1.2f), Palette::kBristles);
    parts.bristles = tuft->GetComponent<MeshRenderer>();
    // The list is rebuilt so that slot 0 is the base and slot 1 the paint; without a paint
    // material there is no slot 1.
    if (parts.bristles) {
        parts.bristles->sharedMaterials.clear();
        parts.bristles->sharedMaterials.emplace_back(baseMaterial ? baseMaterial : ArtMaterial("Bristles", Palette::kBristles));
        if (paintMaterial) parts.bristles->sharedMaterials.emplace_back(paintMaterial);
    }

    // Starting at 0.4 of the tuft's 0.5 hides the joint; the ferrule ends at 0.65 and the handle
    // at 1.95.
    const float ferruleStart = kBristleLength * 0.8f;
    Piece(PrimitiveType::Cylinder, "Ferrule", &model, axis * (ferruleStart + kFerruleLength * 0.5f), along,
          Vec3(tuftRadius * 2.1f, kFerruleLength * 0.5f, tuftRadius * 1.5f), Palette::kFerrule);

    const float handleStart = ferruleStart + kFerruleLength;
    Piece(PrimitiveType::Capsule, "Handle", &model, axis * (handleStart + kHandleLength * 0.5f), along,
          Vec3(tuftRadius * 1.2f, kHandleLength * 0.5f, tuftRadius * 1.2f), Palette::kHandle);
    Piece(PrimitiveType::Sphere, "Handle End", &model, axis * (handleStart + kHandleLength), Quat(1.f, 0.f, 0.f, 0.f),
          Vec3(tuftRadius * 1.6f), Palette::kHandleEnd);
    return parts;
}

}  // namespace Art
