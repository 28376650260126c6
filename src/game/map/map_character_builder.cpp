#include "game/map/map_character_builder.h"

#include "game/map/character_animation.h"
#include "game/map/character_height_setter.h"
#include "game/map/character_movement.h"
#include "platform/object/asset.h"
#include "platform/object/scene_object.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/material.h"
#include "platform/render/primitives.h"
#include "platform/render/renderer.h"
#include "platform/render/virtual_camera.h"

namespace {

const Color kBodyColor{0.45f, 0.6f, 0.95f, 1.f};

Material* BodyMaterial() { return Material::Shared("MapCharacter/Body", kBodyColor); }

// A shape that only shows: the character's one collider is on its root.
SceneObject* Part(PrimitiveType type, const char* name, Transform* parent, const Vec3& at, const Vec3& scale) {
    auto* o = Primitives::CreatePrimitive(type, name, parent);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale(scale);
    if (auto* collider = o->GetComponent<Collider>()) collider->SetEnabled(false);
    if (auto* renderer = o->GetComponent<Renderer>()) renderer->SetSharedMaterial(BodyMaterial());
    return o;
}

}  // namespace

SceneObject* BuildMapCharacter(const Vec3& at) {
    auto* character = SceneObject::Create("Player");
    character->SetTag("Player");
    character->transform().SetPosition(at);
    auto* body = Part(PrimitiveType::Capsule, "Body", &character->transform(), {0.f, 0.8f, 0.f}, Vec3(0.8f));
    Part(PrimitiveType::Sphere, "Nose", &body->transform(), {0.f, 0.4f, 0.45f}, Vec3(0.3f));  // shows which way it faces

    auto* capsule = character->AddComponent<CapsuleCollider>();
    capsule->center = {0.f, 0.8f, 0.f};
    capsule->radius = 0.4f;
    capsule->height = 1.6f;
    auto* rigidbody = character->AddComponent<Rigidbody>();
    // The height setter keeps it on the ground; the body only walks and
    // bumps into the scenery.
    rigidbody->useGravity = false;
    rigidbody->constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY;
    auto* movement = character->AddComponent<CharacterMovement>();
    movement->_rigidbody.Reset(rigidbody);
    movement->_speed = MapCharacterBuild::kSpeed;
    auto* animator = character->AddComponent<Animator>();
    animator->parameters.push_back({CharacterAnimation::kBlendParameter, AnimatorParameterType::Float, 0.f});
    character->AddComponent<CharacterAnimation>()->_animator.Reset(animator);
    character->AddComponent<CharacterHeightSetter>()->_groundLayer = LayerMask(1u << LayerMask::NameToLayer("Ground"));
    return character;
}

VirtualCamera* BuildCharacterCamera(Transform& character) {
    auto* camera = SceneObject::Create("CharacterCamera")->AddComponent<VirtualCamera>();
    camera->Follow.Reset(&character);
    camera->followOffset = MapCharacterBuild::kCameraOffset;
    camera->transform().SetRotation(
        math::LookRotation(MapCharacterBuild::kCameraLookAhead - MapCharacterBuild::kCameraOffset));
    camera->Priority = 0;
    return camera;
}
