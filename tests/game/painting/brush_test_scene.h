/*
 * Sets up a wall, a brush rig, the controller and the painter for painting tests, and counts the
 * events they raise. SetUp builds in order of need: the stage and wall first, then the brush with
 * its bones and tip, then the controller and the painter, which are handed those parts. Tests step
 * the engine, for instance through HoldUntilPainting, and read the counters.
 */
#pragma once
#include <gtest/gtest.h>

#include "support/wall_stage.h"
#include "game/painting/brush.h"
#include "game/painting/brush_controller.h"
#include "game/painting/brush_hit.h"
#include "game/painting/paintter.h"
#include "game/ui/input_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/default_clips.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/object/asset.h"
#include "platform/object/scene_object.h"
#include "platform/paint/decal_painter.h"
#include "platform/paint/paintable_texture.h"
#include "platform/paint/sphere_painter.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/screen.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"

// The painting stage in miniature: a 4 x 4 wall at z = 0 facing the brush,
// and a brush rig in front of it. The model rests 0.3 back from the wall and
// is lowered onto it when painting starts; its tip (a small kinematic
// sphere) then touches the wall.
class BrushScene : public WallStage {
protected:
    static constexpr int kTexels = 128;

    void SetUp() override {
        OpenStage();
        BuildWall(kTexels);
        auto* box = wall->AddComponent<BoxCollider>();
        // In the wall's own units the box runs from z 0.05 - 0.05 = 0 to 0.1, so its front lies on
        // the painted face and its thickness goes behind it.
        box->center = {0, 0, 0.05f};
        box->size = {1, 1, 0.1f};

        rig = SceneObject::Create("Brush");
        // At rest the tip is at z -0.04 - 0.3 = -0.34, and its 0.05 sphere reaches -0.29, clear of
        // the wall. With the model lowered to local z 0 the sphere reaches -0.04 + 0.05 = 0.01,
        // just past the wall's face, which makes the contact. A change to any of these three
        // numbers must keep both results.
        rig->transform().SetPosition({0, 0, -0.04f});
        brush = rig->AddComponent<Brush>();
        model = SceneObject::Create("Model", &rig->transform());
        model->transform().SetLocalPosition({0, 0, -0.3f});
        // The bones and the tip form a chain under the model, so moving or bending one carries
        // those below it, down to the sphere that touches the wall.
        boneMiddle = SceneObject::Create("BoneMiddle", &model->transform());
        boneTip = SceneObject::Create("BoneTip", &boneMiddle->transform());
        tip = SceneObject::Create("Tip", &boneTip->transform());
        tip->AddComponent<SphereCollider>()->radius = 0.05f;
        // Kinematic, so the tip follows its bones and is not pushed about by physics.
        tip->AddComponent<Rigidbody>()->isKinematic = true;
        hit = tip->AddComponent<BrushHit>();

        // Both effects hang on the rig rather than on the model, so lowering the model does not
        // move them.
        splash = MakeParticle("Splash", &rig->transform());
        drop = MakeParticle("Drop", &rig->transform());
        brush->_brushModel.Reset(&model->transform());
        brush->_thickness = 0.05f;
        brush->_color = Color::Red();
        brush->SetSplashParticle(splash);
        brush->SetDropParticle(drop);

        bar = MakeLoadingBar();

        auto* controllerObject = SceneObject::Create("BrushController");
        // Off until the brush, bar, borders, sound and bones are set, so the controller does not
        // wake half wired.
        controllerObject->SetActive(false);
        controller = controllerObject->AddComponent<BrushController>();
        controller->_brush.Reset(rig);
        controller->_brushModel.Reset(model);
        controller->_delay = 1.f;
        controller->_loadingBar.Reset(bar);
        // The borders leave the brush 3 units each way, less than the 4 units of the wall.
        controller->_minMovementBorder = {-1.5f, -1.5f};
        controller->_maxMovementBorder = {1.5f, 1.5f};
        controller->_brushAudio.Reset(controllerObject->AddComponent<AudioSource>());
        // Turned off before the object is activated, so the brushing loop does not start by itself
        // on waking.
        controller->_brushAudio->SetPlayOnAwake(false);
        // Must come before the Find below, which looks the brushing clip up in this same library.
        DefaultClips::Register(AssetLibrary::Current());
        controller->_brushAudio->SetClip(AssetLibrary::Current().Find<AudioClip>(DefaultClips::kBrushingLoop));
        controller->_brushAudio->SetLoop(true);
        controller->SetBoneMiddle(&boneMiddle->transform());
        controller->SetBoneTip(&boneTip->transform());
        controllerObject->SetActive(true);

        auto* painterObject = SceneObject::Create("Paintter");
        painterObject->SetActive(false);
        painter = painterObject->AddComponent<Paintter>();
        painter->_brush.Reset(brush);
        painter->_paintDecal.Reset(painterObject->AddComponent<DecalPainter>());
        painter->_paintSphere.Reset(painterObject->AddComponent<SpherePainter>());
        // The painter learns of contacts through this component on the tip, so the tip must exist
        // before the painter is built.
        painter->SetBrushHit(hit);
        painterObject->SetActive(true);

        // The first three events are static, so they count for whichever object raises them; OnHit
        // belongs to this rig's tip alone.
        InputManager::OnPointerDown.Add([this] { ++downs; });
        BrushController::OnStartedPainting.Add([this] { ++starts; });
        BrushController::OnBrushFilled.Add([this] { ++fills; });
        hit->OnHit.Add([this](Vec3) { ++hits; });
    }
    // Makes an effect with a child effect, as both parts must stay quiet until a test or the brush
    // starts them. Each part gets its own renderer and material; the parent's system is returned.
    static ParticleSystem* MakeParticle(const char* name, Transform* parent) {
        auto* o = SceneObject::Create(name, parent);
        auto* p = o->AddComponent<ParticleSystem>();
        p->playOnAwake = false;
        o->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(Material::Default());
        auto* child = SceneObject::Create(std::string(name) + " child", &o->transform());
        child->AddComponent<ParticleSystem>()->playOnAwake = false;
        child->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(Material::Default());
        return p;
    }

    // Holds still until the brush starts going down; false if it never does.
    bool HoldUntilPainting(int maxFrames = 120) {
        // The limit keeps a brush that never starts from stalling the test. The starts counter is
        // not reset here, so once painting has begun a further call returns true without stepping
        // a frame.
        for (int i = 0; i < maxFrames && starts == 0; ++i) engine.Step(kDt);
        return starts > 0;
    }

    SceneObject* rig = nullptr;
    SceneObject* model = nullptr;
    SceneObject* boneMiddle = nullptr;
    SceneObject* boneTip = nullptr;
    SceneObject* tip = nullptr;
    Brush* brush = nullptr;
    BrushHit* hit = nullptr;
    ParticleSystem* splash = nullptr;
    ParticleSystem* drop = nullptr;
    Image* bar = nullptr;
    BrushController* controller = nullptr;
    Paintter* painter = nullptr;
    // Raised by the listeners added at the end of SetUp; a test that wants to count from a later
    // point must set them back itself.
    int downs = 0, starts = 0, fills = 0, hits = 0;
};
