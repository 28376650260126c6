/*
 * Builds scene objects in code for map tests and drives them by stepping the engine. SetUp resets
 * the shared state and creates the timers and the accuracy manager; the Make functions add the
 * rest when a test asks for it. A zone is handed its level template, so MakeLevel comes before
 * MakeZone. WalkTo needs a player made first, and ScoreLoadedLevel needs a zone that has already
 * loaded its instance.
 */
#pragma once
#include <gtest/gtest.h>

#include "support/scored_level.h"

#include <string>
#include <vector>

#include "game/accuracy/accuracy_calculator_manager.h"
#include "game/level/camera_manager.h"
#include "game/level/level_loader.h"
#include "game/level/level_settings.h"
#include "game/level/level_timers.h"
#include "game/level/transitions_controller.h"
#include "game/map/level_panel_controller.h"
#include "game/map/map_controller.h"
#include "game/map/map_panel_controller.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/asset.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"
#include "platform/paint/paintable_texture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/render/virtual_camera.h"
#include "platform/render/world_text.h"
#include "platform/scene/scene_json.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"
#include "platform/util/random.h"

// The smallest map side of the game scene, built in code: level templates
// with a reference picture and a paintable wall, level zones with their
// panels, the player, the accuracy manager that scores a played level, and
// the single-instance managers the map talks to.
class MapTestScene : public testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;
    // Serves twice: MakeLevel fills the reference picture with it and ScoreLoadedLevel fills the
    // wall with it for a win. Both must keep using the same colour, or a painted wall no longer
    // matches its reference.
    static constexpr Rgba8 kPaint{200, 40, 40, 255};

    // The settings store and the random generator outlive a single test, so each test starts from
    // an emptied store and the same seed. A derived fixture with its own SetUp must call this one,
    // or timers and accuracy stay null.
    void SetUp() override {
        SettingsStore::Instance().DeleteAll();
        Random::Seed(7);
        timers = SceneObject::Create("LevelTimers")->AddComponent<LevelTimers>();
        accuracy = SceneObject::Create("Accuracy")->AddComponent<AccuracyCalculatorManager>();
    }

    // A level template kept in the template library (out of the scene, so
    // only its instances are found and scored).
    LevelSettings* MakeLevel(const std::string& name, int earning = 100, InventoryDataList items = {}) {
        ScoredLevel made = ScoredLevel::Begin(name, {.file = name + ".png", .sprite = name, .fill = kPaint});
        LevelSettings* level = made.level;
        // Set before Wake below, so the level already has its earning and items when it is woken.
        level->_earning = earning;
        level->_requiredItems = std::move(items);
        TemplateLibrary::Current().Add(name, made.Wake().root);
        // This is the template, not the copy in play; the copy comes from the zone's
        // LoadedInstance.
        return level;
    }

    // A zone: a 2-unit trigger box with a level panel below it (ring, block
    // overlay and countdown text), built inactive and woken whole.
    LevelLoader* MakeZone(const std::string& name, LevelSettings* level, Transform* parent = nullptr,
                          Vec3 at = Vec3(0.f)) {
        auto* zone = SceneObject::Create(name, parent);
        zone->SetActive(false);
        zone->transform().SetPosition(at);
        auto* box = zone->AddComponent<BoxCollider>();
        box->isTrigger = true;
        // Reaches 1 unit from the centre on each side. With the player's 0.5 box, both centred and
        // at unit scale, they start to overlap closer than 1 + 0.25 = 1.25 units along each axis.
        // The default player place, (10, 0, 10), is well outside a zone at the origin.
        box->size = Vec3(2.f);
        auto* loader = zone->AddComponent<LevelLoader>();
        loader->_level.Reset(level);
        auto* panelObject = SceneObject::Create("Panel", &zone->transform());
        panelObject->transform().SetLocalPosition({0.f, 0.f, 1.f});
        auto* panel = panelObject->AddComponent<LevelPanelController>();
        panel->_fill.Reset(MakeRing(&panelObject->transform()));
        auto* block = SceneObject::Create("Block", &panelObject->transform());
        // The block is switched off by its own flag, and the countdown text is its child, so the
        // two are hidden and shown together.
        block->SetActive(false);
        panel->_block.Reset(block);
        panel->_blockTimeText.Reset(SceneObject::Create("BlockTime", &block->transform())->AddComponent<WorldText>());
        zone->SetActive(true);
        return loader;
    }

    static SpriteRenderer* MakeRing(Transform* parent) {
        auto* ring = SceneObject::Create("Ring", parent)->AddComponent<SpriteRenderer>();
        // Each ring gets a material of its own, Ring1, Ring2 and so on, so that a change to one
        // ring's material does not show on another ring.
        ring->SetSharedMaterial(AssetLibrary::Current().Create<Material>("Ring" + std::to_string(++ringCount())));
        return ring;
    }
    // The count is a function static, so it runs on through all tests of the process and a ring
    // name is not reused by a later test.
    static int& ringCount() {
        static int n = 0;
        return n;
    }

    // The map character: tagged "Player", a kinematic body the test moves.
    SceneObject* MakePlayer(Vec3 at = Vec3(10.f, 0.f, 10.f)) {
        auto* p = SceneObject::Create("Player");
        p->SetTag("Player");
        p->transform().SetPosition(at);
        p->AddComponent<BoxCollider>()->size = Vec3(0.5f);
        auto* body = p->AddComponent<Rigidbody>();
        // Neither gravity nor collisions move the body, so the player stays where WalkTo puts it.
        body->isKinematic = true;
        body->useGravity = false;
        // WalkTo moves the player made last; a second call replaces this pointer but leaves the
        // earlier object in the scene.
        player = p;
        return p;
    }

    // Main camera with a brain, a character and a next-level camera, and
    // the manager switching them.
    CameraManager* MakeCameras() {
        auto* main = SceneObject::Create("Main Camera");
        main->SetTag("MainCamera");
        main->AddComponent<Camera>();
        brain = main->AddComponent<CameraBrain>();
        characterCamera = SceneObject::Create("CharacterCam")->AddComponent<VirtualCamera>();
        nextLevelCamera = SceneObject::Create("NextLevelCam")->AddComponent<VirtualCamera>();
        auto* o = SceneObject::Create("Cameras");
        o->SetActive(false);
        cameras = o->AddComponent<CameraManager>();
        // Filled while the object is off, so the manager has both cameras with their types by the
        // time it is switched on.
        cameras->_cameras = {{characterCamera, CameraType::CharacterCamera},
                             {nextLevelCamera, CameraType::NextLevelCamera}};
        o->SetActive(true);
        return cameras;
    }

    TransitionsController* MakeTransitions(float effectTime = 0.5f) {
        auto* layer = SceneObject::Create("Transitions");
        layer->SetActive(false);
        transitions = layer->AddComponent<TransitionsController>();
        transitions->_closeImageLeft.Reset(SceneObject::Create("Left", &layer->transform())->AddComponent<Image>());
        transitions->_closeImageRight.Reset(SceneObject::Create("Right", &layer->transform())->AddComponent<Image>());
        transitions->_logo.Reset(SceneObject::Create("Logo", &layer->transform())->AddComponent<Image>());
        // Like the images and the logo, the time is set while the layer is still off; switching
        // the layer on comes last.
        transitions->_effectTime = effectTime;
        layer->SetActive(true);
        return transitions;
    }

    // Scores the level now in play: a painted wall wins, a bare one fails.
    void ScoreLoadedLevel(LevelLoader* zone, bool win) {
        LevelSettings* instance = zone->LoadedInstance();
        // A failed ASSERT leaves this helper but not the calling test, which runs on unless it
        // checks for the failure itself.
        ASSERT_NE(instance, nullptr);
        auto* wall = instance->sceneObject()->GetComponentInChildren<PaintableTexture>();
        // The whole texture is filled, so no earlier paint can tip the score. This must come
        // before ReadCalculators, so that the status tells of the new paint.
        wall->texture()->Fill(win ? kPaint : Rgba8{255, 255, 255, 255});
        accuracy->ReadCalculators();
        ASSERT_EQ(accuracy->LevelEndStatus(), win ? LevelEndStatus::Win : LevelEndStatus::Fail);
    }

    // The player jumps to the place in one move. The settle time then gives the engine about 0.1 x
    // 60 = 6 frames to notice which zones were entered or left.
    void WalkTo(Vec3 at, float settle = 0.1f) {
        player->transform().SetPosition(at);
        Run(settle);
    }
    void Run(float seconds) { engine.RunSeconds(seconds, kDt); }
    static float Arc(ZoneFillRing* ring) { return ring->Arc(); }

    // Declared before the engine, so it is built first and destroyed last, and the capture spans
    // the engine's whole life.
    LogCapture log;
    Engine engine;
    // These pointers are set by SetUp or by the matching Make function and are null until then.
    // The fixture does not delete what they point to.
    LevelTimers* timers = nullptr;
    AccuracyCalculatorManager* accuracy = nullptr;
    SceneObject* player = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* characterCamera = nullptr;
    VirtualCamera* nextLevelCamera = nullptr;
    CameraManager* cameras = nullptr;
    TransitionsController* transitions = nullptr;
};
