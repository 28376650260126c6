#pragma once
#include <vector>

#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"

namespace DanfelHub {

// The scene's effect templates. A spawn is a copy at the template's own
// place, without a parent; with a kill time it removes itself afterwards.
class ParticleManagement : public Component {
public:
    // The last one created.
    static inline Ref<ParticleManagement> Instance;

    Ref<SceneObject> confettiParticle;
    Ref<SceneObject> impactParticle;
    std::vector<Ref<SceneObject>> customParticles;
    FIELDS(confettiParticle, impactParticle, customParticles)

    void Awake() override;

    SceneObject* SpawnConfettiParticle();
    SceneObject* SpawnConfettiParticle(float killTime);
    SceneObject* SpawnImpactParticle();
    SceneObject* SpawnImpactParticle(float killTime);
    SceneObject* SpawnCustomParticle(int index);
    SceneObject* SpawnCustomParticle(int index, float killTime);

private:
    SceneObject* Spawn(SceneObject* effect, const char* what);
    SceneObject* SpawnKilled(SceneObject* effect, const char* what, float killTime);
    SceneObject* Custom(int index);
};

}  // namespace DanfelHub
