#pragma once
#include <gtest/gtest.h>

#include "support/scored_level.h"

#include <string>
#include <vector>

#include "game/accuracy/accuracy_calculator_manager.h"
#include "game/level/level_settings.h"
#include "game/level/operation.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/asset.h"
#include "platform/object/scene_object.h"
#include "platform/paint/paintable_texture.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/store/settings_store.h"
#include "platform/util/random.h"

// A step that does nothing until the test finishes it; it writes what
// happens to it into a shared journal.
class JournalOperation : public Operation {
public:
    std::vector<std::string>* journal = nullptr;
    int updates = 0;

    void OnEnter() override { Write("enter"); }
    void OnExit() override { Write("exit"); }
    void OperationUpdate() override { ++updates; }
    void Finish() { Exit(); }

private:
    void Write(const char* what) {
        if (journal) journal->push_back(sceneObject()->name() + " " + what);
    }
};

// The level scene's scoring side: a level with a 100 x 100 reference picture
// and a painted wall, and the accuracy manager that compares them. Each
// wrong crop pixel costs 0.01 % of the success rate.
class LevelRunTest : public testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;
    static constexpr Rgba8 kPaint{200, 40, 40, 255};

    void SetUp() override {
        SettingsStore::Instance().DeleteAll();
        Random::Seed(7);
        accuracy = SceneObject::Create("Accuracy")->AddComponent<AccuracyCalculatorManager>();
        ScoredLevel made = ScoredLevel::Begin("Level", {.fill = kPaint});
        SceneObject* root = made.root;
        level = made.level;
        level->_earning = 100;
        lines = SceneObject::Create("Lines", &root->transform());
        stuffs = SceneObject::Create("Stuffs", &root->transform());
        extraWall = SceneObject::Create("ExtraWall", &root->transform());
        level->_lines.Reset(lines);
        level->_stuffs.Reset(stuffs);
        level->_extraWall.Reset(extraWall);
        paint = made.Wake().paint;
        wall = paint->sceneObject();
    }

    // Paints the wall so that the next reading gives (10000 - wrongPixels) / 100 %.
    void PaintWall(int wrongPixels) {
        paint->texture()->Fill(kPaint);
        for (int i = 0; i < wrongPixels; ++i) paint->texture()->SetPixel(i % 100, 342 + i / 100, Rgba8{0, 0, 0, 255});
    }

    JournalOperation* AddStep(const std::string& name) {
        auto* step = SceneObject::Create(name)->AddComponent<JournalOperation>();
        step->journal = &journal;
        return step;
    }

    LogCapture log;
    Engine engine;
    AccuracyCalculatorManager* accuracy = nullptr;
    LevelSettings* level = nullptr;
    SceneObject* lines = nullptr;
    SceneObject* stuffs = nullptr;
    SceneObject* extraWall = nullptr;
    SceneObject* wall = nullptr;
    PaintableTexture* paint = nullptr;
    std::vector<std::string> journal;
};
