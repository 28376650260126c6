/*
 * Gives static access to the scene's effects. Every call fetches the manager anew and forwards to
 * the matching spawn method, so nothing is cached between calls, and a missing manager costs one
 * logged error and a null result.
 */
#include "game/extras/particle.h"

#include "game/extras/particle_management.h"
#include "platform/log/log.h"

namespace DanfelHub {

namespace {
ParticleManagement* Manager() {
    auto* manager = ParticleManagement::Instance.get();
    if (!manager) Log::Error("No ParticleManagement in the scene; no effect is spawned.");
    return manager;
}
}  // namespace

SceneObject* Particle::SpawnConfetti() {
    auto* m = Manager();
    return m ? m->SpawnConfettiParticle() : nullptr;
}

SceneObject* Particle::SpawnConfetti(float killTime) {
    auto* m = Manager();
    return m ? m->SpawnConfettiParticle(killTime) : nullptr;
}

SceneObject* Particle::SpawnImpact() {
    auto* m = Manager();
    return m ? m->SpawnImpactParticle() : nullptr;
}

SceneObject* Particle::SpawnImpact(float killTime) {
    auto* m = Manager();
    return m ? m->SpawnImpactParticle(killTime) : nullptr;
}

// Null has two causes the caller cannot tell apart: no manager, or a manager without a usable
// effect at this index. The log names which one it was.
SceneObject* Particle::SpawnCustomParticle(int index) {
    auto* m = Manager();
    return m ? m->SpawnCustomParticle(index) : nullptr;
}

SceneObject* Particle::SpawnCustomParticle(int index, float killTime) {
    auto* m = Manager();
    return m ? m->SpawnCustomParticle(index, killTime) : nullptr;
}

}  // namespace DanfelHub
