#include "game/map/map_character_builder.h"

#include <algorithm>

#include "game/map/character_animation.h"
#include "game/map/character_height_setter.h"
#include "game/map/character_movement.h"
#include "game/map/character_walk_pose.h"
#include "platform/object/asset.h"
#include "platform/object/scene_object.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/primitives.h"
#include "platform/render/renderer.h"
#include "platform/render/virtual_camera.h"

namespace {

const Color kShirt{0.5f, 0.68f, 0.96f, 1.f};   // cornflower
const Color kShorts{0.98f, 0.76f, 0.5f, 1.f};  // apricot
const Color kSkin{1.f, 0.86f, 0.74f, 1.f};
const Color kHair{0.62f, 0.45f, 0.38f, 1.f};
const Color kEyes{0.22f, 0.22f, 0.3f, 1.f};
const Color kCheeks{1.f, 0.7f, 0.7f, 1.f};
const Color kShoes{0.98f, 0.98f, 0.98f, 1.f};

// The name holds the part but not the colour, so parts of different colours need different names.
Material* PartMaterial(const char* part, const Color& color) {
    return Material::Shared(std::string("MapCharacter/") + part, color);
}

// A shape that only shows: the character's one collider is on its root.
SceneObject* Part(PrimitiveType type, const char* name, Transform* parent, const Vec3& at, const Vec3& scale,
                  const Color& color) {
    auto* o = Primitives::CreatePrimitive(type, name, parent);
    // Round enough for a figure a hand tall on the screen; eyes and cheeks a few pixels across need less.
    const bool small = std::max({scale.x, scale.y, scale.z}) < 0.2f;
    o->GetComponent<MeshFilter>()->mesh.Reset(Primitives::Get(type, small ? PrimitiveDetail::Small : PrimitiveDetail::Round));
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale(scale);
    if (auto* collider = o->GetComponent<Collider>()) collider->SetEnabled(false);
    if (auto* renderer = o->GetComponent<Renderer>()) renderer->SetSharedMaterial(PartMaterial(name, color));
    return o;
}

// An empty pivot at a shoulder or hip, with a rounded limb hanging from it
// (and a hand or shoe at its end), so turning the pivot swings the limb.
Transform* Limb(const char* pivotName, const char* limbName, const char* endName, Transform* parent,
                const Vec3& pivotAt, float length, float width, const Color& limb, const Color& end) {
    auto* pivot = SceneObject::Create(pivotName, parent);
    pivot->transform().SetLocalPosition(pivotAt);
    // The built-in capsule is two units tall: a y scale of length/2 makes it that long.
    Part(PrimitiveType::Capsule, limbName, &pivot->transform(), {0.f, -length * 0.5f, 0.f},
         Vec3(width, length * 0.5f, width), limb);
    // The end sits slightly above the limb's tip and forward of it. For a leg of length 0.56 and
    // width 0.19 its centre is at -0.56 + 0.057 = -0.503, and half its height is 0.095, so the
    // sole is at -0.598: from a hip at 0.6 it just reaches the ground.
    Part(PrimitiveType::Sphere, endName, &pivot->transform(), {0.f, -length + width * 0.3f, width * 0.25f},
         Vec3(width * 1.25f, width, width * 1.5f), end);
    return &pivot->transform();
}

}  // namespace

SceneObject* BuildMapCharacter(const Vec3& at) {
    auto* character = SceneObject::Create("Player");
    character->SetTag("Player");
    character->transform().SetPosition(at);
    // A small rounded figure about 1.6 tall facing +Z (its forward): legs
    // from the hips at 0.6, a round body, a big head with eyes and cheeks.
    auto* body = SceneObject::Create("Body", &character->transform());
    // Torso, head and arms hang on the body, but the legs hang on the root, so moving the body
    // leaves the hips where they are.
    Transform* b = &body->transform();
    Part(PrimitiveType::Capsule, "Torso", b, {0.f, 0.82f, 0.f}, Vec3(0.56f, 0.3f, 0.46f), kShirt);
    Part(PrimitiveType::Sphere, "Shorts", b, {0.f, 0.64f, 0.f}, Vec3(0.56f, 0.3f, 0.46f), kShorts);
    Part(PrimitiveType::Sphere, "Head", b, {0.f, 1.34f, 0.f}, Vec3(0.6f), kSkin);
    // Slightly larger than the head and set back by 0.04: its front ends at z = 0.27, behind the
    // head's 0.3, which leaves the face clear.
    Part(PrimitiveType::Sphere, "Hair", b, {0.f, 1.44f, -0.04f}, Vec3(0.63f, 0.48f, 0.62f), kHair);
    Part(PrimitiveType::Sphere, "Nose", b, {0.f, 1.3f, 0.3f}, Vec3(0.09f), kSkin);  // shows which way it faces
    // Eyes and cheeks are centred close to the surface of the head, whose radius is 0.3, so that
    // they stand out from it; moved much further in, they would vanish inside.
    Part(PrimitiveType::Sphere, "Eye Left", b, {-0.11f, 1.37f, 0.27f}, Vec3(0.08f, 0.11f, 0.05f), kEyes);
    Part(PrimitiveType::Sphere, "Eye Right", b, {0.11f, 1.37f, 0.27f}, Vec3(0.08f, 0.11f, 0.05f), kEyes);
    Part(PrimitiveType::Sphere, "Cheek Left", b, {-0.19f, 1.27f, 0.23f}, Vec3(0.1f, 0.07f, 0.05f), kCheeks);
    Part(PrimitiveType::Sphere, "Cheek Right", b, {0.19f, 1.27f, 0.23f}, Vec3(0.1f, 0.07f, 0.05f), kCheeks);
    // The shoulders are at 0.32, outside the torso's half width of 0.28, so the sleeves hang
    // beside it.
    Transform* leftArm = Limb("Arm Left", "Sleeve Left", "Hand Left", b, {-0.32f, 1.02f, 0.f}, 0.42f, 0.15f, kShirt, kSkin);
    Transform* rightArm = Limb("Arm Right", "Sleeve Right", "Hand Right", b, {0.32f, 1.02f, 0.f}, 0.42f, 0.15f, kShirt, kSkin);
    Transform* leftLeg = Limb("Leg Left", "Thigh Left", "Shoe Left", &character->transform(), {-0.13f, 0.6f, 0.f}, 0.56f,
                              0.19f, kShorts, kShoes);
    Transform* rightLeg = Limb("Leg Right", "Thigh Right", "Shoe Right", &character->transform(), {0.13f, 0.6f, 0.f},
                               0.56f, 0.19f, kShorts, kShoes);

    // Spans y = 0 to 1.6 from the root, which is therefore at the feet. The radius of 0.4 just
    // takes in the hanging sleeves, which reach 0.32 + 0.075 = 0.395.
    auto* capsule = character->AddComponent<CapsuleCollider>();
    capsule->center = {0.f, 0.8f, 0.f};
    capsule->radius = 0.4f;
    capsule->height = 1.6f;
    auto* rigidbody = character->AddComponent<Rigidbody>();
    // The height setter keeps it on the ground; the body only walks and
    // bumps into the scenery.
    rigidbody->useGravity = false;
    // Without the frozen rotation a bump could tip the figure over; without the frozen height it
    // could push it off the ground.
    rigidbody->constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY;
    auto* movement = character->AddComponent<CharacterMovement>();
    movement->_rigidbody.Reset(rigidbody);
    movement->_speed = MapCharacterBuild::kSpeed;
    auto* animator = character->AddComponent<Animator>();
    // The parameter is declared here by hand, starting at 0, under the constant that
    // CharacterAnimation defines for it.
    animator->parameters.push_back({CharacterAnimation::kBlendParameter, AnimatorParameterType::Float, 0.f});
    character->AddComponent<CharacterAnimation>()->_animator.Reset(animator);
    auto* pose = character->AddComponent<CharacterWalkPose>();
    pose->_animator.Reset(animator);
    pose->_leftArm.Reset(leftArm);
    pose->_rightArm.Reset(rightArm);
    pose->_leftLeg.Reset(leftLeg);
    pose->_rightLeg.Reset(rightLeg);
    pose->_body.Reset(b);
    // NameToLayer gives an index while the mask needs a bit: index 8 would become 1 << 8 = 256.
    character->AddComponent<CharacterHeightSetter>()->_groundLayer = LayerMask(1u << LayerMask::NameToLayer("Ground"));
    return character;
}

VirtualCamera* BuildCharacterCamera(Transform& character) {
    // Not a child of the character, whose turning would otherwise carry the camera round with it.
    auto* camera = SceneObject::Create("CharacterCamera")->AddComponent<VirtualCamera>();
    camera->Follow.Reset(&character);
    camera->followOffset = MapCharacterBuild::kCameraOffset;
    // Set once, from the direction between two fixed points: (0, 0, 3.5) - (0, 10, -8) = (0, -10,
    // 11.5), which looks down by about 41 degrees.
    camera->transform().SetRotation(
        math::LookRotation(MapCharacterBuild::kCameraLookAhead - MapCharacterBuild::kCameraOffset));
    camera->Priority = 0;
    return camera;
}
