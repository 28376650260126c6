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
    if (!other || !other->sceneObject() || !other->sceneObject()->GetComponent<TapeMachineModelSettings>()) return;
    ++_enterCount;
    // The model hangs under the lowering holder, which hangs under the rig.
    Transform* holder = other->sceneObject()->transform().parent();
    Transform* rig = holder ? holder->parent() : nullptr;
    if (!rig) {
        Log::Error("The tape machine model '" + other->sceneObject()->name() + "' is not inside a rig");
        return;
    }
    const Vec3 here = transform().position();
    TweenMoveX(*rig, here.x, kSnapTime);
    Ref<HologramTapeMachineController> self(this);
    TweenMoveY(*rig, here.y, kSnapTime).OnComplete([self] {
        if (self) self->OnSnapped();
    });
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
    if (transform().childCount() > 0) transform().GetChild(0)->sceneObject()->SetActive(true);
    if (_referances) _referances->SetActive(true);
}
