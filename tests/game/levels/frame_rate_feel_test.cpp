#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "game/levels/autoplay_bot.h"
#include "game/levels/level_builder.h"
#include "game/painting/brush.h"
#include "game/painting/brush_controller.h"
#include "game/painting/brush_hit.h"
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

// A level on its own, started, with a colour and a size picked: the brush is out.
class PaintingLevel {
public:
    PaintingLevel(float frameTime, const std::string& size) : _dt(frameTime), _bot(_engine, _input, frameTime) {
        SettingsStore::Instance().DeleteAll();
        Screen::ResetSize();
        RegisterLevelScenes(_engine.scenes());
        ready = _engine.scenes().LoadScene("Level2") && _bot.WaitForStartButton(5.f) && _bot.Start() &&
                _bot.Pick("Sky", size);
        wall = FindObjectOfType<PaintableTexture>();
        controller = FindObjectOfType<BrushController>();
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
