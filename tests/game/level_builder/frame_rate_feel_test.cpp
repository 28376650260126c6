#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "game/level_builder/autoplay_bot.h"
#include "game/level_builder/level_builder.h"
#include "game/map/character_movement.h"
#include "platform/scene/game_scenes.h"
#include "game/painting/brush.h"
#include "game/painting/brush_controller.h"
#include "game/painting/brush_hit.h"
#include "game/taping/tape_curler.h"
#include "game/taping/tape_machine_controller.h"
#include "game/tool_rigs/rig_layout.h"
#include "game/input/input_manager.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/paint/paintable_texture.h"
#include "platform/paint/texel_map.h"
#include "platform/render/screen.h"
#include "platform/scene/find.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"

// The brush answers a hand the same at any frame rate: a held fill spreads
// as far in the same seconds, and a fast straight drag leaves an unbroken
// band at every size.

namespace {

bool Changed(Rgba8 a, Rgba8 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24; }

int ChangedTexels(const Texture& before, const Texture& after) {
    int n = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) n += Changed(before.GetPixel(x, y), after.GetPixel(x, y));
    return n;
}

// A level on its own, started, with a colour and a size picked: the brush
// is out. With no size named, it is left as it opens: in taping. A new
// player's level shows the walk-through, a returning player's does not.
class PaintingLevel {
public:
    PaintingLevel(float frameTime, const std::string& size, bool returning = false)
        : _dt(frameTime), _bot(_engine, _input, frameTime) {
        SettingsStore::Instance().DeleteAll();
        // A returning player has won the first level: no walk-through, no tape guide.
        if (returning) SettingsStore::Instance().SetInt("LevelTutorial", 0);
        Screen::ResetSize();
        RegisterLevelScenes(_engine.scenes());
        ready = _engine.scenes().LoadScene("Level2") && _bot.WaitForStartButton(5.f) && _bot.Start() &&
                (size.empty() || _bot.Pick("Sky", size));
        wall = FindObjectOfType<PaintableTexture>();
        controller = FindObjectOfType<BrushController>(true);
        ready = ready && wall && controller;
    }
    ~PaintingLevel() { SettingsStore::Instance().DeleteAll(); }

    void Down(Vec2 canvas) { _input.QueueDown(ScriptedInputSource::ReferenceToPixels(canvas)); }
    void MoveTo(Vec2 canvas) { _input.QueueMove(ScriptedInputSource::ReferenceToPixels(canvas)); }
    void Up() { _input.QueueUp(); }
    void Step() { _engine.Step(_dt); }
    void RunSeconds(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / _dt)); i < n; ++i) Step();
    }
    float frameTime() const { return _dt; }

    bool ready = false;
    PaintableTexture* wall = nullptr;
    BrushController* controller = nullptr;

private:
    float _dt;
    Engine _engine;
    ScriptedInputSource& _input = InputSystem::Current().Scripted();
    AutoplayBot _bot;
};

}  // namespace

// A finger held still on the wall for 3 s: the brush goes down, fills, and
// the blob covers the same area, within 2 %, at 30, 60 and 240 frames a second.
TEST(FrameRateFeel, AHeldFillPaintsTheSameAreaAtEveryFrameRate) {
    auto paintedBy = [](int fps) {
        PaintingLevel level(1.f / fps, "L");
        EXPECT_TRUE(level.ready);
        if (!level.ready) return 0;
        const std::unique_ptr<Texture> before = level.wall->GetReadableCopy();
        bool filled = false;
        const auto listener = BrushController::OnBrushFilled.Add([&] { filled = true; });
        level.Down({540.f, 800.f});
        level.RunSeconds(3.f);
        level.Up();
        level.RunSeconds(0.5f);
        BrushController::OnBrushFilled.Remove(listener);
        EXPECT_TRUE(filled) << fps << " fps";
        return ChangedTexels(*before, *level.wall->texture());
    };
    const int reference = paintedBy(60);
    EXPECT_GT(reference, 4000) << "a blob, not a dab";
    for (int fps : {30, 240}) {
        SCOPED_TRACE(testing::Message() << fps << " fps");
        const int painted = paintedBy(fps);
        EXPECT_NEAR(painted, reference, reference * 0.02) << "60 fps painted " << reference;
    }
}

// A fast straight drag of the lowered brush, at each size: every texel
// within the stroke's width (less a quarter of the radius at its edges) and
// away from its two ends is painted, at 30 and at 240 frames a second.
TEST(FrameRateFeel, AFastStraightDragPaintsAContinuousBandAtEverySize) {
    for (const char* size : {"S", "M", "L"}) {
        for (int fps : {30, 240}) {
            SCOPED_TRACE(testing::Message() << size << " at " << fps << " fps");
            PaintingLevel level(1.f / fps, size);
            ASSERT_TRUE(level.ready);
            Brush* brush = level.controller->brush();
            ASSERT_NE(brush, nullptr);
            const float radius = brush->Thickness();
            auto* tip = FindObjectOfType<BrushHit>();
            ASSERT_NE(tip, nullptr);
            std::vector<Vec3> hits;
            tip->OnHit.Add([&](Vec3 p) { hits.push_back(p); });

            // Down at the left, held until the brush touches the wall, then
            // across in 0.3 s: about 1,900 canvas units a second.
            const std::unique_ptr<Texture> before = level.wall->GetReadableCopy();
            level.Down({300.f, 900.f});
            level.RunSeconds(1.2f);
            ASSERT_TRUE(level.controller->painting()) << "the brush is down";
            hits.clear();
            const int frames = static_cast<int>(std::lround(0.3f / level.frameTime()));
            for (int i = 1; i <= frames; ++i) {
                level.MoveTo({300.f + 560.f * i / frames, 900.f});
                level.Step();
            }
            level.Up();
            level.Step();
            ASSERT_GE(hits.size(), 2u);
            float x0 = hits.front().x, x1 = hits.front().x, y = 0.f;
            for (const Vec3& p : hits) {
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y += p.y / static_cast<float>(hits.size());
            }
            ASSERT_GT(x1 - x0, 1.f) << "a long stroke";
            for (const Vec3& p : hits) ASSERT_NEAR(p.y, y, radius * 0.1f) << "a straight one";

            const float halfWidth = radius * 0.75f;
            int inside = 0, gaps = 0;
            const Texture* after = level.wall->texture();
            level.wall->texelMap()->ForEachSample([&](const TexelSample& s) {
                const Vec3 w = level.wall->transform().TransformPoint(s.position);
                if (w.x < x0 + radius || w.x > x1 - radius || std::abs(w.y - y) > halfWidth) return;
                ++inside;
                if (!Changed(before->GetPixel(s.x, s.y), after->GetPixel(s.x, s.y))) ++gaps;
            });
            EXPECT_GT(inside, 20);
            EXPECT_EQ(gaps, 0) << "of " << inside << " texels in the band";
        }
    }
}

// The brush scrubbed back and forth across the wall in one stroke, fast:
// its turns are reached, and it paints the same area within 1.5 %, whether
// the frames come faster or slower than the physics steps that find the
// tip on the wall.
TEST(FrameRateFeel, AScrubPaintsTheSameAreaAtEveryFrameRate) {
    auto paintedBy = [](int fps) {
        PaintingLevel level(1.f / fps, "L");
        EXPECT_TRUE(level.ready);
        if (!level.ready) return 0;
        const std::unique_ptr<Texture> before = level.wall->GetReadableCopy();
        Vec2 p{540.f, 850.f};
        level.Down(p);
        level.RunSeconds(0.7f);
        // Rows 750 canvas units long and 60 apart, 0.28 s each: about 2,700 a second.
        for (int row = 0; row < 20; ++row) {
            const Vec2 from = p, to{row % 2 ? 900.f : 150.f, 250.f + row * 60.f};
            const int frames = static_cast<int>(std::lround(0.28f / level.frameTime()));
            for (int i = 1; i <= frames; ++i) {
                p = from + (to - from) * (static_cast<float>(i) / frames);
                level.MoveTo(p);
                level.Step();
            }
        }
        level.Up();
        level.Step();
        return ChangedTexels(*before, *level.wall->texture());
    };
    // A turn cut short by a few hundredths of a unit at each end of each row
    // makes more than a percent, so the three must agree closer than that.
    const int at30 = paintedBy(30), at60 = paintedBy(60), at240 = paintedBy(240);
    EXPECT_GT(at60, 8000) << "most of a wall";
    const int most = std::max({at30, at60, at240}), least = std::min({at30, at60, at240});
    EXPECT_LE(most - least, most * 0.015) << "30 fps " << at30 << ", 60 fps " << at60 << ", 240 fps " << at240;
}

// On the map the floating stick walks the character as far in the same
// seconds of the same drag at 30, 60 and 240 frames a second.
TEST(FrameRateFeel, TheStickWalksAsFarAtEveryFrameRate) {
    auto walked = [](int fps) {
        SettingsStore::Instance().DeleteAll();
        SettingsStore::Instance().SetInt("LevelTutorial", 0);  // on the map, no level starting by itself
        Screen::ResetSize();
        const float dt = 1.f / static_cast<float>(fps);
        Engine engine;
        ScriptedInputSource& input = InputSystem::Current().Scripted();
        AutoplayBot bot(engine, input, dt);
        RegisterGameScenes(engine.scenes());
        EXPECT_TRUE(engine.scenes().LoadScene(0));
        bot.Wait(8.f);  // the loading screen, then the map
        auto* character = FindObjectOfType<CharacterMovement>();
        EXPECT_NE(character, nullptr);
        if (!character) return Vec3(0.f);
        const Vec3 from = character->transform().position();
        EXPECT_TRUE(bot.Walk({1.f, 0.4f}, 1.5f));
        bot.Wait(0.5f);
        const Vec3 way = character->transform().position() - from;
        SettingsStore::Instance().DeleteAll();
        return way;
    };
    const Vec3 at60 = walked(60);
    EXPECT_GT(glm::length(Vec2(at60.x, at60.z)), 3.f) << "a walk, not a step";
    for (int fps : {30, 240}) {
        SCOPED_TRACE(testing::Message() << fps << " fps");
        const Vec3 way = walked(fps);
        EXPECT_NEAR(way.x, at60.x, 0.1f);
        EXPECT_NEAR(way.z, at60.z, 0.1f);
    }
}

// Flicks of the finger carry the tape machine as far at 30, 60 and 240
// frames a second, a quick one by its full way, one faster than the drag's
// speed bound by that bound's way (the bound is a speed, not a step). The
// player has won the first level, so no tape guide takes the machine.
TEST(FrameRateFeel, FlicksLandTheMachineInTheSamePlace) {
    struct Case {
        float canvasUnits, seconds;
    };
    for (const Case c : {Case{300.f, 0.1f}, Case{500.f, 0.1f}}) {
        std::vector<float> landed;
        for (int fps : {30, 60, 240}) {
            SCOPED_TRACE(testing::Message() << c.canvasUnits << " in " << c.seconds << " s at " << fps << " fps");
            PaintingLevel level(1.f / fps, "", true);
            ASSERT_TRUE(level.ready);
            auto* machine = FindObjectOfType<TapeMachineController>();
            ASSERT_NE(machine, nullptr) << "a level opens in taping";
            Transform& rig = machine->_tape->transform();
            const float from = rig.position().x;
            level.Down({300.f, 900.f});
            level.Step();
            const int frames = static_cast<int>(std::lround(c.seconds / level.frameTime()));
            for (int i = 1; i <= frames; ++i) {
                level.MoveTo({300.f + c.canvasUnits * i / frames, 900.f});
                level.Step();
            }
            level.Up();
            level.RunSeconds(0.2f);
            EXPECT_FALSE(machine->tapping()) << "a flick lays no tape";
            landed.push_back(rig.position().x - from);
        }
        const float fullWay = c.canvasUnits / (TapeMachineController::kPositioningSensibility / InputManager::kReferenceFrameTime);
        if (c.canvasUnits / c.seconds < 3600.f) EXPECT_NEAR(landed[1], fullWay, 1e-3f) << "the whole flick";
        else EXPECT_LT(landed[1], fullWay) << "held back by the speed bound";
        for (float x : landed) EXPECT_NEAR(x, landed[1], 0.01f * fullWay);
    }
}

// Ripping takes the same length of downward slide at any frame rate: the
// strips bend fully after about 4.05 of drag and slide off after 5.4 more
// (9.45 in all, 567 canvas units), however the slide is cut into frames. A
// slide a little short of that leaves them on; a little over takes them off.
TEST(FrameRateFeel, TheRipTakesTheSameSlideAtEveryFrameRate) {
    struct Case {
        float canvasUnits;
        bool off;
    };
    for (const Case c : {Case{540.f, false}, Case{600.f, true}}) {
        for (int fps : {30, 60, 240}) {
            SCOPED_TRACE(testing::Message() << c.canvasUnits << " at " << fps << " fps");
            PaintingLevel level(1.f / fps, "", true);
            ASSERT_TRUE(level.ready);
            // The level's left line, from where the machine stands: held
            // still until it goes down, then 852 canvas units down (its 7.1
            // units at the taping divisor).
            level.Down({540.f, 420.f});
            level.RunSeconds(0.7f);
            const int laying = static_cast<int>(std::lround(1.5f / level.frameTime()));
            for (int i = 1; i <= laying; ++i) {
                level.MoveTo({540.f, 420.f + 852.f * i / laying});
                level.Step();
            }
            level.Up();
            level.RunSeconds(0.5f);
            const Vec2 done = RigLayout::MenuScriptPoint(RigLayout::kMenuDone,
                                                               static_cast<float>(Screen::width()),
                                                               static_cast<float>(Screen::height()));
            level.Down(done);
            level.Step();
            level.Up();
            level.RunSeconds(1.f);
            auto* curler = FindObjectOfType<TapeCurler>();
            ASSERT_NE(curler, nullptr);
            ASSERT_TRUE(curler->isOpenCurling());
            // One slide in 0.2 s, quick but within the drag's speed bound.
            const Vec2 from{540.f, 500.f};
            level.Down(from);
            level.Step();
            const int frames = static_cast<int>(std::lround(0.2f / level.frameTime()));
            for (int i = 1; i <= frames; ++i) {
                level.MoveTo(from + Vec2(0.f, c.canvasUnits * i / frames));
                level.Step();
            }
            level.RunSeconds(0.1f);
            EXPECT_EQ(!curler->isOpenCurling(), c.off);
            level.Up();
            level.Step();
        }
    }
}
