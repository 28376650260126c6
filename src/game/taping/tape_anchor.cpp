/*
 * Turns the trigger entries and exits of strip colliders into a marker's colour and lit flag.
 * AnchorPair polls the flag through IsActive to learn whether a strip covers the whole pair. Only
 * the two trigger callbacks change the flag; setting a colour from outside leaves it alone.
 */
#include "game/taping/tape_anchor.h"

#include "game/taping/tape.h"
#include "platform/render/mesh.h"  // the deformer's fields name meshes
#include "platform/deform/bend_deformer.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"

REGISTER_COMPONENT(TapeAnchor);

namespace {

// The strip's ripping deformer sits on a child of the strip, so a collider
// carrying one belongs to a strip.
bool IsStripPart(const Collider* other) {
    return other && other->sceneObject() && other->sceneObject()->GetComponent<BendDeformer>();
}

}  // namespace

void TapeAnchor::Awake() { _renderer.Reset(GetComponent<Renderer>()); }

void TapeAnchor::SetColor(const Color& color) {
    if (!_renderer) return;
    if (Material* m = _renderer->material()) m->SetColor(color);
}

void TapeAnchor::SetActiveColor() { SetColor(_activeColor); }

void TapeAnchor::SetDisableColor() { SetColor(_disableColor); }

void TapeAnchor::OnTriggerEnter(Collider* other) {
    if (!IsStripPart(other)) return;
    Transform* stripTransform = other->sceneObject()->transform().parent();
    Tape* tape = stripTransform ? stripTransform->sceneObject()->GetComponent<Tape>() : nullptr;
    // IsPasted turns true one physics step after Paste, so an entry reported before then still
    // lights the anchor.
    if (!tape || tape->IsPasted()) return;
    SetActiveColor();
    _isActive = true;
}

void TapeAnchor::OnTriggerExit(Collider* other) {
    if (!IsStripPart(other)) return;
    SetDisableColor();
    _isActive = false;
}
