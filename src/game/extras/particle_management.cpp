/*
 * Copies effect templates into the scene on request. Every public spawn ends in Spawn, which
 * checks the template and instantiates it; the kill-time variants go through SpawnKilled, which
 * adds a delayed destroy, and the custom ones first resolve their index through Custom. A missing
 * template or a bad index is logged and gives null.
 */
#include "game/extras/particle_management.h"

#include <string>

#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/lifetime.h"

namespace DanfelHub {

// Until this has run for some manager, the static Particle calls find no instance and spawn
// nothing.
void ParticleManagement::Awake() { Instance = this; }

SceneObject* ParticleManagement::Spawn(SceneObject* effect, const char* what) {
    if (!effect) {
        Log::Error(std::string("ParticleManagement: the effect '") + what + "' is missing.");
        return nullptr;
    }
    return Instantiate(effect, effect->transform().position(), effect->transform().rotation(), nullptr);
}

SceneObject* ParticleManagement::SpawnKilled(SceneObject* effect, const char* what, float killTime) {
    SceneObject* copy = Spawn(effect, what);
    // Only the copy is scheduled for removal; the template stays for later spawns.
    if (copy) Destroy(copy, killTime);
    return copy;
}

SceneObject* ParticleManagement::Custom(int index) {
    // With three entries, 0 to 2 pass, while -1 and 3 are refused before the list is indexed.
    if (index < 0 || index >= static_cast<int>(customParticles.size())) {
        Log::Error("ParticleManagement has no custom particle " + std::to_string(index) + ".");
        return nullptr;
    }
    if (!customParticles[index]) Log::Error("ParticleManagement: custom particle " + std::to_string(index) + " is missing.");
    return customParticles[index].get();
}

SceneObject* ParticleManagement::SpawnConfettiParticle() { return Spawn(confettiParticle.get(), "confettiParticle"); }

SceneObject* ParticleManagement::SpawnConfettiParticle(float killTime) {
    return SpawnKilled(confettiParticle.get(), "confettiParticle", killTime);
}

SceneObject* ParticleManagement::SpawnImpactParticle() { return Spawn(impactParticle.get(), "impactParticle"); }

SceneObject* ParticleManagement::SpawnImpactParticle(float killTime) {
    return SpawnKilled(impactParticle.get(), "impactParticle", killTime);
}

SceneObject* ParticleManagement::SpawnCustomParticle(int index) {
    SceneObject* effect = Custom(index);
    // Custom has already logged the reason for a null, so stopping here avoids a second error for
    // the same request.
    return effect ? Spawn(effect, "customParticles") : nullptr;
}

SceneObject* ParticleManagement::SpawnCustomParticle(int index, float killTime) {
    SceneObject* effect = Custom(index);
    return effect ? SpawnKilled(effect, "customParticles", killTime) : nullptr;
}

}  // namespace DanfelHub

REGISTER_COMPONENT_AS(DanfelHub::ParticleManagement, "ParticleManagement");
