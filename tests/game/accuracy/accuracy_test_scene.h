#pragma once
#include <gtest/gtest.h>

#include "support/scored_level.h"

#include "game/level/level_settings.h"
#include "platform/loop/engine.h"
#include "platform/object/asset.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"
#include "platform/paint/paintable_texture.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/store/settings_store.h"
#include "platform/util/random.h"

// A level with a reference picture and a 512 x 512 painted wall whose
// pixels the tests set directly.
class AccuracyTest : public testing::Test {
protected:
    void SetUp() override {
        SettingsStore::Instance().DeleteAll();
        Random::Seed(7);
    }

    // The reference, `width` x `height`, all one colour.
    // A level made before goes, as the map destroys a played level.
    Texture* MakeLevel(int width, int height, Rgba8 fill) {
        if (level) Destroy(level->sceneObject());
        ScoredLevel made = ScoredLevel::Begin("Level", {.width = width, .height = height, .fill = fill});
        made.Wake();
        level = made.level;
        paint = made.paint;
        return made.picture;
    }
    Texture& painted() { return *paint->texture(); }
    // Sets the crop pixel (x, y): painted pixel (x, 342 + y).
    void SetCropPixel(int x, int y, Rgba8 c) { painted().SetPixel(x, 342 + y, c); }

    Engine engine;
    LevelSettings* level = nullptr;
    PaintableTexture* paint = nullptr;
};
