#pragma once
#include "platform/math/math.h"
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
    // Puts the guide back asleep at the start of its line, and the machine's
    // rig on it, as they were before the first strip: shown again, the guide
    // catches the machine there and starts taping anew (a strip undone before
    // any strip was laid right leaves the machine wherever that strip ended).
    void Rewind();

    void OnTriggerEnter(Collider* other) override;

private:
    // The rig the tape machine's controller moves, when the model is inside it.
    static Transform* MachineRig(Transform& model);
    void OnSnapped();

    int _enterCount = 0;
    bool _hasStart = false;  // where the guide stood when first shown
    Vec3 _start{0.f};
};
