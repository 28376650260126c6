#pragma once
#include "platform/loop/routine.h"
#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"

namespace DanfelHub {

// Spawns an effect a moment after its object is tapped.
class PlayFX : public Component {
public:
    static constexpr float kDelay = 0.2f;

    Ref<SceneObject> effectToPlay;
    Vec3 effectPos{0.f};
    FIELDS(effectToPlay, effectPos)

    void Update() override;
    // The pointer went down on this object's collider.
    void OnTapped();

private:
    Routine SpawnEffect();
};

}  // namespace DanfelHub
