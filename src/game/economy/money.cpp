#include "game/economy/money.h"

#include "game/core/central.h"
#include "game/extras/haptic.h"
#include "game/level/win_ledger.h"
#include "platform/object/component_registry.h"
#include "platform/object/lifetime.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"

REGISTER_COMPONENT(Money);

void Money::OnTriggerEnter(Collider* other) {
    if (!other || !other->sceneObject() || !other->sceneObject()->CompareTag("Player")) return;
    // The coin lives until the frame ends: a second touch in the same step
    // (another collider of the character) must not pay twice.
    if (_collected) return;
    _collected = true;
    DanfelHub::Haptic::MediumImpact();
    const Vec3 at = transform().position();
    if (_collectParticle) {
        SceneObject* burst = Instantiate(_collectParticle.get(), at, Quat(1.f, 0.f, 0.f, 0.f));
        if (burst) {
            if (auto* particles = burst->GetComponent<ParticleSystem>()) particles->Play();
            Destroy(burst, kParticleLifetime);
        }
    }
    DanfelHub::Central::SetIncome(_value, true);
    WinLedger::CoinPaid(_value);  // in the coin's frame: paid once, here or at the next start
    Destroy(sceneObject());
    OnCollected.Raise(DTO{at, _value});
}
