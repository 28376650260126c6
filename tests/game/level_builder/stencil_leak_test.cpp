#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/level_builder/autoplay_bot.h"
#include "game/level_builder/level_builder.h"
#include "game/level_builder/level_file.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/paint/paintable_texture.h"
#include "platform/paint/texel_map.h"
#include "platform/render/screen.h"
#include "platform/scene/find.h"
#include "platform/store/settings_store.h"

// A pressed stencil keeps every drop of the brush off the wall behind it,
// wherever on the wall it is pressed and whatever the brush's size: the
// brush lowered onto the middle of the stencil, held there and let go
// leaves the wall under the cut-out as it was, and the stencil pressed.
// Where the bot's finger drags the brush from depends on the spot; at some
// spots it lifts over the stencil's cancel button, which must not count as
// a tap on it.

namespace {

constexpr float kDt = 1.f / 60.f;

const std::filesystem::path kFixture =
    std::filesystem::path(TP_SOURCE_DIR) / "tests" / "game" / "level_builder" / "fixtures" / "small_level.json";

struct Case {
    std::string stencil;
    Vec2 spot;
    std::string size;
    float hold;   // under 1.5 s the brush only dabs; longer, it fills
    float clean;  // how far from the spot the stencil covers all round
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.stencil << " at " << c.spot.x << ", " << c.spot.y << " size " << c.size << " hold " << c.hold;
}

// The wall texels inside a disc around a point that are no longer the wall's white.
int PaintedWithin(PaintableTexture& wall, Vec2 centre, float radius) {
    int painted = 0;
    const Texture& tex = *wall.texture();
    wall.texelMap()->ForEachSample([&](const TexelSample& s) {
        const Vec3 p = wall.transform().TransformPoint(s.position);
        if (glm::distance(Vec2(p), centre) > radius) return;
        const Rgba8 c = tex.GetPixel(s.x, s.y);
        if (c.r != 255 || c.g != 255 || c.b != 255) ++painted;
    });
    return painted;
}

// The spots where the finger lifted over the cancel button, the spot where
// it did not, at every brush size; and a long hold that fills around the stencil.
std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const Vec2 spot : {Vec2(-1.2f, -0.3f), Vec2(-1.2f, -0.6f), Vec2(-1.2f, -0.9f), Vec2(1.2f, -0.5f)})
        for (const char* size : {"S", "M", "L"}) cases.push_back({"Star", spot, size, 1.2f, 0.22f});
    cases.push_back({"Circle", {-1.2f, -0.6f}, "L", 3.f, 0.45f});
    return cases;
}

class PressedStencil : public testing::TestWithParam<Case> {};

}  // namespace

TEST_P(PressedStencil, KeepsTheBrushOffTheWallBehindIt) {
    const Case& c = GetParam();
    SettingsStore::Instance().DeleteAll();
    Screen::ResetSize();
    std::optional<LevelFile::Level> level = LevelFile::Load(kFixture);
    ASSERT_TRUE(level);
    // The wall shows a corner of its texture, as the shipped levels' walls do.
    level->wall.uv = {0.f, 0.66796875f, 0.33203125f, 1.f};
    LevelFile::Item circle;
    circle.kind = "stencil";
    circle.name = circle.shape = "Circle";
    level->items.push_back(circle);
    level->defaultItems.push_back("Circle");
    level->stencilSpots = {{"Spot", c.stencil, {c.spot.x, c.spot.y}}};
    LevelFile::Move stencil, pick, fill;
    stencil.move = "stencil";
    stencil.spot = "Spot";
    pick.move = "pick";
    pick.color = "Red";
    pick.size = c.size;
    fill.move = "fill";
    fill.at = {c.spot.x, c.spot.y};
    fill.hold = c.hold;
    level->solution = {stencil, pick, fill};

    Engine engine;
    ScriptedInputSource& input = InputSystem::Current().Scripted();
    SceneObject* root = BuildLevel(*level);
    ASSERT_NE(root, nullptr);
    BuildLevelServices(*level)->SetActive(true);
    root->SetActive(true);
    engine.RunFrames(2, kDt);
    AutoplayBot bot(engine, input, kDt);
    ASSERT_TRUE(bot.WaitForStartButton(5.f));
    ASSERT_TRUE(bot.Start());
    ASSERT_TRUE(bot.PlaySolution(*level));

    SceneObject* holder = FindByName("Pasted Stencil", true);
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->transform().childCount(), 1) << "the stencil is still pressed";
    auto* wall = root->GetComponentInChildren<PaintableTexture>();
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(PaintedWithin(*wall, c.spot, c.clean), 0) << "paint went through the stencil";
    // The brush did paint: the stencil took the dab, and a fill spread past it.
    auto* own = holder->transform().GetChild(0)->sceneObject()->GetComponent<PaintableTexture>();
    ASSERT_NE(own, nullptr);
    const Rgba8 middle = own->texture()->GetPixel(own->texture()->width() / 2, own->texture()->height() / 2);
    EXPECT_GT(middle.r, 200);
    EXPECT_LT(middle.g, 100) << "the stencil's middle shows the red paint";
    // Made only in the live copy, the card still has the template's size and
    // pastel start where no paint reaches (the corner, off the shape).
    ASSERT_EQ(own->texture()->width(), 128);
    ASSERT_EQ(own->texture()->height(), 128);
    EXPECT_TRUE(own->texture()->GetPixel(0, 0) == ToRgba8(Color(0.78f, 0.7f, 0.95f, 1.f)));
    if (c.hold > 1.5f) { EXPECT_GT(PaintedWithin(*wall, c.spot, 1.2f), 0) << "the fill spread past the stencil"; }
}

INSTANTIATE_TEST_SUITE_P(Spots, PressedStencil, testing::ValuesIn(Cases()));
