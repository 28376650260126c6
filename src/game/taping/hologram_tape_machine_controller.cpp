/*
 * Leads the player through a strip by counting how often the tape machine's model enters the
 * ghost's trigger. An entry pulls the machine's rig onto the ghost, and what follows depends on
 * the count once that pull ends: the first starts taping and sends the ghost along the line, the
 * second hides it. Rewind works only after OpenHologram has recorded the starting place.
 */
#include "game/taping/hologram_tape_machine_controller.h"

#include "game/taping/tape_machine_controller.h"
#include "game/taping/tape_machine_model_settings.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/physics/collider.h"
#include "platform/scene/find.h"
#include "platform/tween/tweens.h"

REGISTER_COMPONENT(HologramTapeMachineController);

void HologramTapeMachineController::OnTriggerEnter(Collider* other) {
    // Other colliders must not advance the count, which decides what the snap leads to.
    if (!other || !other->sceneObject() || !other->sceneObject()->GetComponent<TapeMachineModelSettings>()) return;
    ++_enterCount;
    // The guide moves the rig the machine's controller drags, wherever the
    // model hangs inside it (straight under the rig, or under a lowering
    // holder): moving the model's holder alone would leave the rig, and the
    // strip that runs to it, behind.
    Transform* rig = MachineRig(other->sceneObject()->transform());
    if (!rig) {
        Log::Error("The tape machine model '" + other->sceneObject()->name() + "' is not inside a rig");
        return;
    }
    const Vec3 here = transform().position();
    // Only x and y are pulled, so the rig keeps its own depth. Both tweens last equally long, and
    // the callback on the second stands for the whole snap.
    TweenMoveX(*rig, here.x, kSnapTime);
    // The ghost may be gone when the tween ends, so the callback checks a Ref instead of using a
    // bare this.
    Ref<HologramTapeMachineController> self(this);
    TweenMoveY(*rig, here.y, kSnapTime).OnComplete([self] {
        if (self) self->OnSnapped();
    });
}

Transform* HologramTapeMachineController::MachineRig(Transform& model) {
    auto* machine = FindObjectOfType<TapeMachineController>();
    Transform* rig = machine && machine->_tape ? &machine->_tape->transform() : nullptr;
    if (!rig) return nullptr;
    for (Transform* t = model.parent(); t; t = t->parent())
        if (t == rig) return rig;
    return nullptr;
}

void HologramTapeMachineController::OnSnapped() {
    if (_enterCount == 1) {
        if (auto* machine = FindObjectOfType<TapeMachineController>()) {
            machine->SetTutorial(false);
            machine->ForceToStartTaping();
        } else {
            Log::Error("The tape guide found no TapeMachineController");
        }
        if (_lineEnd) TweenMove(transform(), _lineEnd->position(), kGlideTime);
    } else if (_enterCount == 2) {
        sceneObject()->SetActive(false);
    }
}

void HologramTapeMachineController::OpenHologram() {
    // Only the first showing records the place; a later one, after the ghost has glided away,
    // would store the wrong start.
    if (!_hasStart) {
        _start = transform().position();
        _hasStart = true;
    }
    if (transform().childCount() > 0) transform().GetChild(0)->sceneObject()->SetActive(true);
    if (_referances) _referances->SetActive(true);
}

void HologramTapeMachineController::Rewind() {
    if (!_hasStart) return;
    // A glide still running would carry the ghost off its start again; the rig's snap is ended
    // below for the same reason.
    KillTweens(&transform());
    transform().SetPosition(_start);
    _enterCount = 0;
    auto* machine = FindObjectOfType<TapeMachineController>();
    if (machine && machine->_tape) {
        Transform& rig = machine->_tape->transform();
        KillTweens(&rig);
        const Vec3 at = rig.position();
        rig.SetPosition({_start.x, _start.y, at.z});
    }
    sceneObject()->SetActive(false);
}
