#pragma once
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"

class Collider;

// The tutorial's ghost machine at the start of a guide line. The real
// machine dragged into it snaps in and starts taping; the ghost then glides
// to the line's end, and reaching it there snaps the machine to the end and
// takes the ghost away.
class HologramTapeMachineController : public Component {
public:
    static constexpr float kSnapTime = 0.08f;
    static constexpr float kGlideTime = 0.9f;

    Ref<SceneObject> _referances;
    Ref<Transform> _lineEnd;
    FIELDS(_referances, _lineEnd)

    int enterCount() const { return _enterCount; }

    // Shows the guide (the tutorial hand calls it).
    void OpenHologram();

    void OnTriggerEnter(Collider* other) override;

private:
    // The rig the tape machine's controller moves, when the model is inside it.
    static Transform* MachineRig(Transform& model);
    void OnSnapped();

    int _enterCount = 0;
};
