/*
 * Picking and removal shared by the stencil being placed and the pressed one. Destroy defers the
 * deletion, so Remove deactivates and detaches the object itself, and callers that look at the
 * holder's children right afterwards no longer find it.
 */
#include "game/stencil/stencil_buttons.h"

#include "platform/input/input.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace StencilButtons {

Transform* PickUnderPointer(uint32_t layerMask) {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    const Vec3 pointer = Input::mousePosition();
    const Ray ray = camera->ScreenPointToRay(Vec2(pointer.x, pointer.y));
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, Physics::kUnlimited, layerMask)) return nullptr;
    // The hit's own transform is preferred; the collider's serves when the hit carries none.
    if (hit.transform) return hit.transform;
    return hit.collider ? &hit.collider->transform() : nullptr;
}

void Remove(Transform* stencil) {
    if (!stencil) return;
    SceneObject* object = stencil->sceneObject();
    object->SetActive(false);
    stencil->SetParent(nullptr, true);
    Destroy(object);
}

}  // namespace StencilButtons
