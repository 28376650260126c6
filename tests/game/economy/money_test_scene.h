/*
 * Sets up the map scene for the coin tests and a spawner whose success rate a test can choose.
 * SetUp builds the panel, the bale template and the label pool, but leaves character and spawner
 * to the test. MakeSpawner also announces a level load from the panel, so a test has just to raise
 * the map opening to get a bale, then move time on with Run. Frames last 0.01 s, which makes times
 * easy to turn into frame counts.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game/economy/economy_test_scene.h"
#include "game/core/the_loop.h"
#include "game/core/ui_loop.h"
#include "game/economy/money.h"
#include "game/economy/money_spawner.h"
#include "game/economy/money_text_pool.h"
#include "game/level/level_settings.h"
#include "platform/object/lifetime.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/world_text.h"
#include "platform/scene/scene_json.h"

// A spawner whose last level ended with a chosen success rate.
class ScoredMoneySpawner : public MoneySpawner {
public:
    float rate = 0.f;

protected:
    float SuccessRate() const override { return rate; }
    // The status comes from the same rate, so the two readings cannot contradict each other. A
    // rate of exactly kFailBelow is a win.
    LevelEndStatus EndStatus() const override {
        return rate < AccuracyCalculatorManager::kFailBelow ? LevelEndStatus::Fail : LevelEndStatus::Win;
    }
};

// The map after a level: a level panel, the character far from it, a bale
// template of twelve coins in a row, the label pool, and the loop object
// with a coin display so coins reach the stored balance.
class MoneyTest : public EconomyTest {
protected:
    static constexpr float kDt = 0.01f;
    static constexpr int kCoins = 12;

    void SetUp() override {
        EconomyTest::SetUp();

        panel = SceneObject::Create("Level Panel");
        panel->transform().SetPosition({4.f, 1.5f, 2.f});
        // The tilt about x and z is there on purpose: it lets a test tell a copied rotation from a
        // copied heading.
        panel->transform().SetLocalEulerAngles({20.f, 90.f, 10.f});

        SceneObject* bale = SceneObject::Create("Money Bale");
        SceneObject* burst = TemplateLibrary::Current().Add("Coin Burst", SceneObject::Create("Coin Burst"));
        for (int i = 0; i < kCoins; ++i) {
            SceneObject* coin = SceneObject::Create("Coin " + std::to_string(i), &bale->transform());
            // Integer division makes rows of four: coin 5 gets column 1 and row 1, so x and z are
            // both 0.4. With a radius of 0.2, neighbours just meet.
            coin->transform().SetLocalPosition({(i % 4) * 0.4f, 0.f, (i / 4) * 0.4f});
            auto* sphere = coin->AddComponent<SphereCollider>();
            sphere->radius = 0.2f;
            // As a trigger the coin reports a touch without pushing the character.
            sphere->isTrigger = true;
            auto* body = coin->AddComponent<Rigidbody>();
            // A kinematic body without gravity is moved by its script, not by the physics, so the
            // waiting coins stay where they were laid.
            body->isKinematic = true;
            body->useGravity = false;
            coin->AddComponent<Money>()->_collectParticle.Reset(burst);
        }
        baleTemplate = TemplateLibrary::Current().Add("Money Bale", bale);

        SceneObject* labelTemplate = TemplateLibrary::Current().Add("Money Text", SceneObject::Create("Money Text"));
        labelTemplate->AddComponent<WorldText>();
        // The pool is created switched off so that it knows its label template before it wakes.
        SceneObject* poolObject = Inactive("Money Texts");
        pool = poolObject->AddComponent<MoneyTextPool>();
        pool->_objectToPool.Reset(labelTemplate->GetComponent<WorldText>());
        poolObject->SetActive(true);
    }

    // Replaces the remembered spawner without removing it. A test that calls this again must
    // destroy the former one first, or both would answer the next map opening.
    ScoredMoneySpawner* MakeSpawner(float rate, int earning) {
        SceneObject* o = Inactive("Money Spawner");
        spawner = o->AddComponent<ScoredMoneySpawner>();
        spawner->_moneyBaleTemplate.Reset(baleTemplate);
        spawner->rate = rate;
        // Template and rate are set before the spawner is switched on, and the level is announced
        // after, when it can hear it.
        o->SetActive(true);
        LevelLoad(earning);
        return spawner;
    }
    // A level zone's load of a level with this earning, from the panel.
    void LevelLoad(int earning) {
        SceneObject* level = SceneObject::Create("Level");
        // The level stays off; it is needed just to carry the settings with the earning.
        level->SetActive(false);
        auto* settings = level->AddComponent<LevelSettings>();
        settings->_earning = earning;
        LevelLoader::OnLoadedLevel.Raise(LevelLoader::DTO{Ref<LevelSettings>(settings), Ref<Transform>(&panel->transform())});
    }

    // The character, tall enough that a coin arriving over its head touches it.
    SceneObject* MakePlayer(Vec3 at) {
        player = SceneObject::Create("Player");
        player->SetTag("Player");
        player->transform().SetPosition(at);
        auto* box = player->AddComponent<BoxCollider>();
        // The box reaches from 0.5 below the character's position to 4.5 above it, so the end of a
        // coin's flight, 2 above, lies inside.
        box->size = {1.f, 5.f, 1.f};
        box->center = {0.f, 2.f, 0.f};
        auto* body = player->AddComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        return player;
    }

    SceneObject* Bale() const { return spawner ? spawner->SpawnedBale() : nullptr; }
    // Adding 0.5 rounds to the nearest frame. Without it, 0.7 / 0.01 could come out slightly under
    // 70 and lose a frame.
    void Run(float seconds) { engine.RunFrames(static_cast<int>(seconds / kDt + 0.5f), kDt); }

    SceneObject* panel = nullptr;
    SceneObject* baleTemplate = nullptr;
    SceneObject* player = nullptr;
    MoneyTextPool* pool = nullptr;
    ScoredMoneySpawner* spawner = nullptr;
};
