#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "game/level_builder/autoplay_bot.h"
#include "game/level_builder/level_builder.h"
#include "game/level_builder/level_file.h"
#include "game/level/level_settings.h"
#include "game/painting/brush.h"
#include "game/painting/brush_controller.h"
#include "game/painting/brush_hit.h"
#include "game/painting/paintter.h"
#include "game/tool_rigs/rig_layout.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/paint/paintable_texture.h"
#include "platform/paint/texel_map.h"
#include "platform/render/camera.h"
#include "platform/render/ray.h"
#include "platform/render/screen.h"
#include "platform/scene/find.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"

// Paint lands where the player sees the brush's painting tip: the centre of
// a dab is within one brush radius of the wall point under the tip as the
// camera shows it, anywhere on the wall and on any screen shape, and no
// paint lands away from the tip.

namespace {

constexpr float kDt = 1.f / 60.f;
namespace W = RigLayout;

// The first level as its file sets it out: where the tools may go, the
// scored block and how large a texel of the wall's face is.
struct Layout {
    Vec2 toolMin, toolMax, inBlock;
    float texel;
};
Layout FirstLevel() {
    const auto level = LevelFile::Load(LevelFileOf(kLevel1SceneName));
    if (!level) return {};
    const auto& uv = level->wall.uv;
    const float n = static_cast<float>(level->wall.texels);
    return {LevelFile::ToVec2(level->toolMin), LevelFile::ToVec2(level->toolMax),
            // A quarter in from the block's lower-left corner: apart from the wall's middle.
            level->ScoredMin() + (level->ScoredMax() - level->ScoredMin()) * 0.25f,
            std::max(level->wall.size[0] / ((uv[2] - uv[0]) * n), level->wall.size[1] / ((uv[3] - uv[1]) * n))};
}

Vec2 Px(Vec2 canvasFromCentre) { return ScriptedInputSource::ReferenceToPixels(W::ScriptPoint(canvasFromCentre)); }

// The wall point the camera shows under a screen point (the wall is the plane z = 0).
Vec3 WallPointUnder(const Camera& camera, const Vec3& screen) {
    const Ray ray = camera.ScreenPointToRay(Vec2(screen.x, screen.y));
    const float t = -ray.origin.z / ray.direction.z;
    return ray.origin + ray.direction * t;
}

struct Dab {
    Vec3 underTip{0.f};
    Vec3 centroid{0.f};
    float farthest = 0.f;  // from the point under the tip
    int texels = 0;
    int blended = 0;
};

class BrushOnTheWall : public testing::Test {
protected:
    void Load(int width, int height) {
        SettingsStore::Instance().DeleteAll();
        Screen::SetSize(width, height);
        RegisterLevelScenes(engine.scenes());
        ASSERT_TRUE(engine.scenes().LoadScene(kLevel1SceneName));
        ASSERT_TRUE(bot.Start());
        Tap(Px(W::kMenuColors[0]));
        Tap(Px(W::kMenuSizes[2]));
        controller = FindObjectOfType<BrushController>();
        hit = FindObjectOfType<BrushHit>();
        auto* level = FindObjectOfType<LevelSettings>();
        ASSERT_TRUE(controller && hit && level);
        wall = level->sceneObject()->GetComponentInChildren<PaintableTexture>();
        ASSERT_NE(wall, nullptr);
        BrushController::OnStartedPainting.Add([this] { started = true; });
    }
    void TearDown() override { Screen::ResetSize(); }

    void Tap(Vec2 at) {
        input.QueueDown(at);
        engine.Step(kDt);
        input.QueueUp();
        engine.RunFrames(12, kDt);
    }

    // Puts the brush over a wall point, holds still until it paints, and
    // lets go before it would fill; returns where the new paint went.
    Dab PaintAt(Vec2 wallPoint, float holdSeconds = 0.5f) {
        Dab dab;
        PaintAtInto(wallPoint, holdSeconds, dab);
        return dab;
    }
    void PaintAtInto(Vec2 wallPoint, float holdSeconds, Dab& dab) {
        const std::unique_ptr<Texture> before = wall->GetReadableCopy();
        Transform& rig = controller->_brush->transform();
        rig.SetPosition(Vec3(wallPoint, rig.position().z));
        started = false;
        input.QueueDown(Px({0.f, -300.f}));
        for (int i = 0; i < 120 && !started; ++i) engine.Step(kDt);
        EXPECT_TRUE(started) << "the brush never went down";
        engine.RunFrames(static_cast<int>(holdSeconds / kDt), kDt);
        const Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr) << "no main camera";
        // The painting tip the player sees: the bristles' tip, the brush model's origin.
        ASSERT_TRUE(controller->_brushModel) << "no brush model";
        const Vec3 tip = controller->_brushModel->transform().position();
        dab.underTip = WallPointUnder(*camera, camera->WorldToScreenPoint(tip));
        input.QueueUp();
        engine.RunFrames(40, kDt);

        const Rgba8 paint = ToRgba8(controller->_brush->GetComponent<Brush>()->Color());
        auto Far = [](Rgba8 x, Rgba8 y) { return std::abs(x.r - y.r) + std::abs(x.g - y.g) + std::abs(x.b - y.b) > 24; };
        const Texture* after = wall->texture();
        Vec3 sum(0.f);
        wall->texelMap()->ForEachSample([&](const TexelSample& s) {
            const Rgba8 a = before->GetPixel(s.x, s.y), b = after->GetPixel(s.x, s.y);
            if (a.r == b.r && a.g == b.g && a.b == b.b) return;
            const Vec3 p = wall->transform().TransformPoint(s.position);
            sum += p;
            dab.farthest = std::max(dab.farthest, glm::distance(Vec2(p), Vec2(dab.underTip)));
            ++dab.texels;
            // Between the wall's colour and the paint's: the soft rim of a blob.
            if (Far(b, a) && Far(b, paint)) ++dab.blended;
        });
        if (dab.texels > 0) dab.centroid = sum / static_cast<float>(dab.texels);
    }

    Engine engine;
    ScriptedInputSource& input = InputSystem::Current().Scripted();
    AutoplayBot bot{engine, input, kDt};
    BrushController* controller = nullptr;
    BrushHit* hit = nullptr;
    PaintableTexture* wall = nullptr;
    bool started = false;
};

class PaintUnderTheTip : public BrushOnTheWall, public testing::WithParamInterface<Vec2> {};

}  // namespace

TEST_P(PaintUnderTheTip, ADabCentresOnThePointUnderTheTip) {
    const Vec2 screen = GetParam();
    Load(static_cast<int>(screen.x), static_cast<int>(screen.y));
    // Inside the scored block, the wall's middle and near its four edges.
    const Layout L = FirstLevel();
    ASSERT_GT(L.texel, 0.f) << "the first level's file";
    const Vec2 points[] = {L.inBlock,
                           Vec2(W::kWallCenter),
                           {L.toolMin.x + 0.1f, 0.f},
                           {L.toolMax.x - 0.1f, 1.f},
                           {0.5f, L.toolMin.y + 0.1f},
                           {-0.5f, L.toolMax.y - 0.1f}};
    for (const Vec2 p : points) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << " at " << p.x << ", " << p.y);
        const float radius = controller->_brush->GetComponent<Brush>()->Thickness();
        const Dab dab = PaintAt(p);
        ASSERT_GT(dab.texels, 0) << "no paint landed";
        EXPECT_LT(glm::distance(Vec2(dab.centroid), Vec2(dab.underTip)), radius)
            << "centroid " << dab.centroid.x << ", " << dab.centroid.y << " under the tip " << dab.underTip.x << ", "
            << dab.underTip.y;
        // A still brush paints only under itself: nothing farther than its
        // radius and a texel's diagonal from the tip.
        EXPECT_LT(dab.farthest, radius + 2.f * L.texel);
    }
}

// Holding still fills a patch around the tip that stops growing, with a
// soft rim, instead of flooding the wall with a hard-edged disc.
TEST_F(BrushOnTheWall, HoldingFillsAPatchWithASoftRim) {
    Load(1080, 1920);
    const Layout L = FirstLevel();
    ASSERT_GT(L.texel, 0.f) << "the first level's file";
    const Dab dab = PaintAt(L.inBlock, 6.f);
    const float texel = L.texel;
    EXPECT_GT(dab.farthest, Paintter::kFillMaxRadius * 0.9f) << "the blob grew";
    EXPECT_LT(dab.farthest, Paintter::kFillMaxRadius + 2.f * texel) << "and stopped growing";
    EXPECT_GT(dab.blended, 0) << "its rim fades into the wall";
}

INSTANTIATE_TEST_SUITE_P(Screens, PaintUnderTheTip,
                         testing::Values(Vec2(1080, 1920), Vec2(540, 960), Vec2(720, 1600), Vec2(1200, 1920)),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });
