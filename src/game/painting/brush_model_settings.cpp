/*
 * Builds the part of a brush model that touches the wall: Bone Middle, Bone Tip and Brush Tip,
 * each nested in the one before, so turning a bone carries the tip along. The references are
 * stored in the settings component, which lets other code reach the parts without searching the
 * hierarchy by name.
 */
#include "game/painting/brush_model_settings.h"

#include "game/painting/brush_hit.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/object/transform.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

REGISTER_COMPONENT(BrushModelSettings);

BrushModelSettings* AddBrushTip(SceneObject& model) {
    auto* settings = model.AddComponent<BrushModelSettings>();
    auto* boneMiddle = SceneObject::Create("Bone Middle", &model.transform());
    auto* boneTip = SceneObject::Create("Bone Tip", &boneMiddle->transform());
    auto* tip = SceneObject::Create("Brush Tip", &boneTip->transform());
    tip->SetLayer(LayerMask::NameToLayer("Brush"));
    // Big enough to reach the wall from the brush's plane at the smallest size.
    tip->AddComponent<SphereCollider>()->radius = 0.08f;
    // Kinematic, so the tip follows its bones instead of being moved by gravity or collisions.
    tip->AddComponent<Rigidbody>()->isKinematic = true;
    settings->_brushHit.Reset(tip->AddComponent<BrushHit>());
    settings->_boneMiddle.Reset(&boneMiddle->transform());
    settings->_boneTip.Reset(&boneTip->transform());
    return settings;
}
