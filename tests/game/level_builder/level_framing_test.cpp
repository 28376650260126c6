#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "game/boot/boot_parts.h"
#include "game/core/in_game_ui.h"
#include "game/level_builder/autoplay_bot.h"
#include "game/level_builder/level_builder.h"
#include "game/level_builder/level_file.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/find.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

// Everything a player has to see to play a level stands on the screen in the
// band the top bar and the tool menu leave free, on every phone shape: each
// guide line's two ends, the tape machine where it waits, every stencil spot
// and the corners of the scored block. A line that starts under the coin pill
// leaves the player guessing where to put the tape.

namespace {

constexpr float kDt = 1.f / 60.f;

struct Band {
    float bottom = 0.f, top = 0.f;  // screen pixels from the bottom edge
    float width = 0.f;
};

// The highest top and the lowest bottom of the shown images under an object.
float HighestTop(SceneObject* root) {
    float top = -std::numeric_limits<float>::infinity();
    for (Image* image : root->GetComponentsInChildren<Image>(false))
        top = std::max(top, image->sceneObject()->GetComponent<RectTransform>()->ScreenRect().max().y);
    return top;
}
float LowestBottom(SceneObject* root) {
    float bottom = std::numeric_limits<float>::infinity();
    for (Image* image : root->GetComponentsInChildren<Image>(false))
        bottom = std::min(bottom, image->sceneObject()->GetComponent<RectTransform>()->ScreenRect().min.y);
    return bottom;
}

struct Case {
    std::filesystem::path file;
    int width, height;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const auto& file : LevelFile::ShippedLevels())
        for (const auto& [w, h] : {std::pair{540, 960}, {720, 1600}, {1080, 1920}, {1200, 1920}})
            cases.push_back({file, w, h});
    return cases;
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    std::string name = info.param.file.stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name + "_" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

class LevelFraming : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        SettingsStore::Instance().DeleteAll();
        Screen::SetSize(GetParam().width, GetParam().height);
    }
    void TearDown() override {
        Screen::ResetSize();
        SettingsStore::Instance().DeleteAll();
    }

    // The level started as a player starts it, under the loop's top bar as
    // the game shows it during play.
    Band StartAndMeasure() {
        RegisterLevelScenes(engine.scenes());
        EXPECT_TRUE(engine.scenes().LoadScene(LevelSceneName(GetParam().file)));
        SceneObject* loop = SceneObject::Create("Loop Under Test");
        SceneObject* topBar = nullptr;
        if (auto* overlay = BootBuild::InGameOverlay(BootBuild::LoopCanvas(loop))) {
            topBar = overlay->sceneObject();
            topBar->SetActive(true);
        }
        EXPECT_TRUE(bot.Start());
        engine.RunFrames(60, kDt);
        EXPECT_NE(topBar, nullptr);
        if (!topBar) return {};
        // The bottom panel: the menu strip with its tabs and items, the
        // buttons beside it and the reference picture. The tutorial hand
        // floats over the wall as a hint and hides nothing for good.
        float panelTop = -std::numeric_limits<float>::infinity();
        for (const char* name : {"Tool Menu", "Undo Button", "Done Button", "Rip Button", "Level Image"})
            if (SceneObject* part = FindByName(name)) panelTop = std::max(panelTop, HighestTop(part));
        EXPECT_GT(panelTop, 0.f) << "no tool menu";
        return {panelTop, LowestBottom(topBar), static_cast<float>(Screen::width())};
    }

    Engine engine;
    ScriptedInputSource& input = InputSystem::Current().Scripted();
    AutoplayBot bot{engine, input, kDt};
};

}  // namespace

TEST_P(LevelFraming, WhatThePlayerWorksOnStandsBetweenTheTopBarAndTheToolMenu) {
    const auto level = LevelFile::Load(GetParam().file);
    ASSERT_TRUE(level) << GetParam().file;
    const Band band = StartAndMeasure();
    ASSERT_LT(band.bottom, band.top) << "the top bar and the tool menu leave no room";
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);

    struct Point {
        std::string what;
        Vec3 world;
    };
    std::vector<Point> points;
    for (const LevelFile::Line& line : level->lines) {
        points.push_back({line.name + " start", Vec3(LevelFile::ToVec2(line.from), 0.f)});
        points.push_back({line.name + " end", Vec3(LevelFile::ToVec2(line.to), 0.f)});
    }
    for (const LevelFile::StencilSpot& spot : level->stencilSpots)
        points.push_back({spot.name, Vec3(LevelFile::ToVec2(spot.at), 0.f)});
    const Vec2 min = level->ScoredMin(), max = level->ScoredMax();
    for (const Vec2 corner : {min, max, Vec2(min.x, max.y), Vec2(max.x, min.y)})
        points.push_back({"scored block corner", Vec3(corner, 0.f)});
    SceneObject* machine = FindByName("Tape Machine");
    ASSERT_NE(machine, nullptr);
    points.push_back({"tape machine", machine->transform().position()});

    for (const Point& p : points) {
        const Vec3 s = camera->WorldToScreenPoint(p.world);
        SCOPED_TRACE(testing::Message() << p.what << " at " << p.world.x << ", " << p.world.y << " shows at " << s.x
                                        << ", " << s.y << " between y " << band.bottom << " and " << band.top);
        EXPECT_GT(s.z, 0.f) << "behind the camera";
        EXPECT_GE(s.x, 0.f);
        EXPECT_LE(s.x, band.width);
        EXPECT_GE(s.y, band.bottom) << "under the tool menu";
        EXPECT_LE(s.y, band.top) << "under the top bar";
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelFraming, testing::ValuesIn(Cases()), CaseName);
