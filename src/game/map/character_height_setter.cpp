#include "game/map/character_height_setter.h"

#include "platform/object/component_registry.h"
#include "platform/object/transform.h"
#include "platform/physics/physics.h"
#include "platform/tween/tweens.h"

REGISTER_COMPONENT(CharacterHeightSetter);

void CharacterHeightSetter::Update() {
    Transform& t = transform();
    RaycastHit hit;
    const Vec3 origin = t.position() + Vec3(0.f, kRayStartAbove, 0.f);
    if (!Physics::Raycast(origin, -t.up(), hit, kRayLength, _groundLayer, false)) return;
    // A fresh tween each frame the ground is there; each runs to its end.
    TweenMoveY(t, hit.point.y + kAboveGround, kSettleTime);
}
