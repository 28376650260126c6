/*
 * On a fresh press of button 0, casts a ray from the main camera through the pointer. If the hit
 * collider belongs to this very object, a routine starts that waits 0.2 seconds and then spawns
 * the effect at effectPos.
 */
#include "game/extras/play_fx.h"

#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/lifetime.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace DanfelHub {

void PlayFX::Update() {
    if (!Input::GetMouseButtonDown(0)) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    Vec3 pointer = Input::mousePosition();
    Ray ray = camera->ScreenPointToRay(Vec2(pointer.x, pointer.y));
    RaycastHit hit;
    // Only the nearest collider under the pointer counts as tapped.
    if (Physics::Raycast(ray.origin, ray.direction, hit) && hit.collider && hit.collider->sceneObject() == sceneObject())
        OnTapped();
}

// Each tap starts a routine of its own, so quick taps give one effect each.
void PlayFX::OnTapped() { StartRoutine(SpawnEffect()); }

Routine PlayFX::SpawnEffect() {
    co_await WaitSeconds{kDelay};
    // Tested after the wait, so the effect is judged at the moment it is needed.
    if (!effectToPlay) {
        Log::Error("PlayFX on '" + sceneObject()->name() + "' has no effect to play.");
        co_return;
    }
    Instantiate(effectToPlay.get(), effectPos, Quat(1.f, 0.f, 0.f, 0.f), nullptr);
}

}  // namespace DanfelHub

REGISTER_COMPONENT_AS(DanfelHub::PlayFX, "PlayFX");
