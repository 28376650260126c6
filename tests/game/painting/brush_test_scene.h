/*
 * Builds a complete painting scene in code and plays it with scripted pointer input. Press, Drag
 * and Release queue an input event and step the engine, the controller moves and lowers the rig,
 * the tip's contacts raise OnHit, and the painter turns those hits into paint on the wall's
 * texture. Tests then read single texels through TexelAt, or wait on the event counters that SetUp
 * connects. A derived fixture has to run this SetUp before its own additions, because they use the
 * brush, the model and the registered clips.
 */
#pragma once
#include <gtest/gtest.h>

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
class BrushScene : public testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;
    static constexpr int kTexels = 128;
    static constexpr float kWallSize = 4.f;

    void SetUp() override {
        // The settings store is a singleton that outlives a test, so values left by an earlier one
        // are removed before any component can read them.
        SettingsStore::Instance().DeleteAll();
        input = SceneObject::Create("Input")->AddComponent<InputManager>();

        wall = SceneObject::Create("Wall");
        wall->transform().SetLocalScale({kWallSize, kWallSize, 1.f});
        wall->AddComponent<MeshFilter>()->mesh.Reset(Primitives::Quad());
        paintable = wall->AddComponent<PaintableTexture>();
        paintable->SetSize(kTexels, kTexels);
        auto* box = wall->AddComponent<BoxCollider>();
        // The box reaches from z = 0 to z = 0.1, so its front face lies exactly in the plane of
        // the visible quad.
        box->center = {0, 0, 0.05f};
        box->size = {1, 1, 0.1f};

        rig = SceneObject::Create("Brush");
        rig->transform().SetPosition({0, 0, -0.04f});
        brush = rig->AddComponent<Brush>();
        model = SceneObject::Create("Model", &rig->transform());
        // With the rig at z = -0.04, a model at local z = 0 pushes the 0.05 tip sphere 0.01 into
        // the wall. At -0.3 the sphere ends 0.29 in front of it, so there is no contact. Changing
        // the rig's depth, this offset or the radius alters both margins.
        model->transform().SetLocalPosition({0, 0, -0.3f});
        boneMiddle = SceneObject::Create("BoneMiddle", &model->transform());
        boneTip = SceneObject::Create("BoneTip", &boneMiddle->transform());
        tip = SceneObject::Create("Tip", &boneTip->transform());
        tip->AddComponent<SphereCollider>()->radius = 0.05f;
        tip->AddComponent<Rigidbody>()->isKinematic = true;
        hit = tip->AddComponent<BrushHit>();

        splash = MakeParticle("Splash", &rig->transform());
        drop = MakeParticle("Drop", &rig->transform());
        brush->_brushModel.Reset(&model->transform());
        brush->_thickness = 0.05f;
        brush->_color = Color::Red();
        brush->SetSplashParticle(splash);
        brush->SetDropParticle(drop);

        bar = SceneObject::Create("LoadingBar")->AddComponent<Image>();
        bar->SetRaycastTarget(false);
        bar->sceneObject()->SetActive(false);

        auto* controllerObject = SceneObject::Create("BrushController");
        // The object stays inactive until its fields are filled, so the controller first becomes
        // active with its brush, model, sound and bones in place. The painter below is built in
        // the same order.
        controllerObject->SetActive(false);
        controller = controllerObject->AddComponent<BrushController>();
        controller->_brush.Reset(rig);
        controller->_brushModel.Reset(model);
        controller->_delay = 1.f;
        controller->_loadingBar.Reset(bar);
        // The wall reaches 2 to each side of its centre, so a brush kept within 1.5 still has wall
        // under it, with room for its width.
        controller->_minMovementBorder = {-1.5f, -1.5f};
        controller->_maxMovementBorder = {1.5f, 1.5f};
        controller->_brushAudio.Reset(controllerObject->AddComponent<AudioSource>());
        controller->_brushAudio->SetPlayOnAwake(false);
        // Registration has to come before the lookup on the next line. BrushLook finds its own
        // clips in the same library, so its lookups depend on this line having run.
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
        painter->SetBrushHit(hit);
        painterObject->SetActive(true);

        // The listeners just count. A stroke can raise OnHit several times for one contact,
        // because gaps are filled with extra points, so hits is not a number of touches.
        InputManager::OnPointerDown.Add([this] { ++downs; });
        BrushController::OnStartedPainting.Add([this] { ++starts; });
        BrushController::OnBrushFilled.Add([this] { ++fills; });
        hit->OnHit.Add([this](Vec3) { ++hits; });
    }
    // The screen size is global state, so it is put back for the next test.
    void TearDown() override { Screen::ResetSize(); }

    // Makes an effect with one nested child, so a test can check that a change reaches both
    // levels. Neither plays on awake, which means a playing effect was started by the code under
    // test.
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

    // Pointer in pixels on the reference screen.
    static constexpr Vec2 kCenter{540.f, 960.f};

    // The event is queued before the step, so the frame that has run when this returns has already
    // seen it. The position is remembered as the starting point for Drag.
    void Press(Vec2 at = kCenter) {
        pointer = at;
        script.QueueDown(at);
        engine.Step(kDt);
    }
    void Hold(int frames) { engine.RunFrames(frames, kDt); }
    // Drags the pointer by `pixelsPerFrame` for `frames` frames.
    void Drag(Vec2 pixelsPerFrame, int frames) {
        // Each move gets a frame of its own, so {60, 0} over 3 frames is three separate 60 pixel
        // moves and not one jump of 180.
        for (int i = 0; i < frames; ++i) {
            pointer += pixelsPerFrame;
            script.QueueMove(pointer);
            engine.Step(kDt);
        }
    }
    void Release() {
        script.QueueUp();
        engine.Step(kDt);
    }
    // Holds still until the brush starts going down; false if it never does.
    bool HoldUntilPainting(int maxFrames = 120) {
        // The default limit of 120 frames is 2 seconds, twice the controller's _delay of 1. Since
        // starts is not set back, a second call in the same test returns true at once, without
        // stepping.
        for (int i = 0; i < maxFrames && starts == 0; ++i) engine.Step(kDt);
        return starts > 0;
    }

    // The wall's texel under a world point of the wall.
    Rgba8 TexelAt(float x, float y) {
        // World -2 to 2 maps onto texels 0 to 127: x = 0 gives 64 and x = 1 gives 96. A coordinate
        // of exactly 2 gives 128, one past the last texel, so callers stay below it.
        const int tx = static_cast<int>((x / kWallSize + 0.5f) * kTexels);
        const int ty = static_cast<int>((y / kWallSize + 0.5f) * kTexels);
        return paintable->texture()->GetPixel(tx, ty);
    }
    static constexpr Rgba8 kWhite{255, 255, 255, 255};
    static constexpr Rgba8 kRed{255, 0, 0, 255};

    // Members are built in this order, so the engine exists before script asks for the current
    // input system and before SetUp creates objects. The raw pointers below refer to scene objects
    // that the fixture does not delete.
    Engine engine;
    ScriptedInputSource& script = InputSystem::Current().Scripted();
    InputManager* input = nullptr;
    SceneObject* wall = nullptr;
    PaintableTexture* paintable = nullptr;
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
    Vec2 pointer = kCenter;
    int downs = 0, starts = 0, fills = 0, hits = 0;
};
