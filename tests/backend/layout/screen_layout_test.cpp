#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "backend/font_atlas.h"
#include "backend/pillarbox.h"
#include "game/boot/boot_layout.h"
#include "game/extras/level_complete_show.h"
#include "game/extras/win_panel_manuel_pass.h"
#include "game/level_builder/autoplay_bot.h"
#include "game/level_builder/level_builder.h"
#include "game/level_builder/level_file.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/scene/find.h"
#include "platform/render/screen.h"
#include "platform/scene/game_scenes.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"
#include "platform/util/random.h"
#include "screen_layout.h"
#include "support/mesh_corners.h"

// Every screen of the game, laid out at a small phone, a tall phone, the
// reference and a tablet: no text over another or over a button, none
// clipped, nothing off the screen. The screens come up as a player meets
// them, from the loading screen to the end panels of a won and a lost level
// over the map (the win panel's level-complete show sliding after next, the
// lost level's start screen again after restart), and are checked every few
// frames on the way.

namespace {

constexpr float kDt = 1.f / 60.f;
constexpr int kCheckEvery = 5;
// A collision of something moving counts once it has lasted this many checks
// (half a second): longer than a panel's slide, shorter than a message.
constexpr int kLastingChecks = 6;

// The scoreboard's roll lifts the player's row out over the list while the
// list shakes behind it, for three seconds; once it has landed on its own
// row it is checked like everything else.
bool RollsByDesign(const std::string& problem) { return problem.find("Scoreboard/Player Row") != std::string::npos; }

struct Size { int width, height; };
// The four portrait phones, then two landscape desktop screens in full
// screen, where the game gets the pillarboxed portrait frame.
const Size kSizes[] = {{540, 960}, {720, 1600}, {1080, 1920}, {1200, 1920}, {1920, 1080}, {1280, 1024}};
// What the game sees of a screen: the whole of a portrait one, the frame of a landscape one.
Size GameFrame(Size screen) {
    const Pillarbox::Frame f = Pillarbox::FrameFor(screen.width, screen.height);
    return {f.width, f.height};
}

class ScreenLayout : public testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(font.Load(FontAtlas::DefaultPath(), error)) << error;
        ASSERT_TRUE(display.Load(FontAtlas::DisplayPath(), error)) << error << " (install fonts-comfortaa)";
    }
    void TearDown() override { Screen::ResetSize(); }

    // Plays from the first scene, checking the layout as it goes; returns
    // each problem once with the first frame it was seen.
    // A careful play, a careless one, or the first level as a new player
    // plays it, following the tutorial hand through all its lines.
    enum class Way { Careful, Careless, ByTheHand };
    std::map<std::string, int> Play(Way way) {
        shown.clear();
        const Size size = GameFrame(GetParam());
        SettingsStore::Instance().DeleteAll();
        Random::Seed(0);
        Screen::SetSize(size.width, size.height);
        Engine engine;
        ScriptedInputSource& input = InputSystem::Current().Scripted();
        std::map<std::string, int> problems;
        std::map<std::string, int> streaks, lastSeen;
        int frame = 0;
        // The level-complete show slides while the checks go on.
        bool slid = false;
        LevelCompleteShow::OnLevelCompleteAnimation.Add([&slid] { slid = true; });
        AutoplayBot bot({[&input](const InputEvent& e) { input.Queue(e); },
                         [&] {
                             engine.Step(kDt);
                             if (++frame % kCheckEvery == 0) {
                                 for (const char* panel : {"Win Panel", "Fail Panel"})
                                     if (FindByName(panel)) shown.insert(panel);
                                 for (const LayoutProblem& p : CheckScreenLayout(font, display, size.width, size.height).problems) {
                                     const bool continued = lastSeen.count(p.text) && lastSeen[p.text] == frame - kCheckEvery;
                                     const int streak = streaks[p.text] = continued ? streaks[p.text] + 1 : 1;
                                     lastSeen[p.text] = frame;
                                     if (p.moving && RollsByDesign(p.text)) continue;
                                     if (!p.moving || streak >= kLastingChecks) problems.emplace(p.text, frame);
                                 }
                             }
                             return frame < 8000;
                         }},
                        kDt);
        RegisterGameScenes(engine.scenes());
        EXPECT_TRUE(engine.scenes().LoadScene(0));
        EXPECT_TRUE(bot.WaitForStartButton(30.f));
        const std::optional<LevelFile::Level> level = LevelFile::Load(LevelFileOf(kLevel1SceneName));
        EXPECT_TRUE(level);
        if (way == Way::ByTheHand) {
            EXPECT_TRUE(level && bot.PlayByTheHand(*level));
        } else {
            EXPECT_TRUE(bot.Start());
            if (way == Way::Careful) { EXPECT_TRUE(level && bot.PlaySolution(*level)); }
            EXPECT_TRUE(bot.FinishLevel());
        }
        // The end panel over the map after its delay; the win panel's next
        // plays the level-complete show before it closes, the fail panel's
        // restart brings the level's start screen (and its shop button) back.
        bot.Wait(3.f);
        const bool won = way != Way::Careless;
        EXPECT_TRUE(bot.TapWhenReachable(BootLayout::kPanelButtonPoint, won ? "Next Button" : "Restart Button", 5.f));
        bot.Wait(won ? WinPanelManuelPass::kLevelCompleteShowTime + 1.f : 3.f);
        EXPECT_TRUE(won ? slid : bot.WaitForStartButton(5.f)) << (won ? "the level-complete show" : "the level again");
        EXPECT_TRUE(shown.count(way == Way::Careless ? "Fail Panel" : "Win Panel")) << "checked on the screen";
        if (std::getenv("TP_LAYOUT_DUMP")) {
            layoutDump = true;
            CheckScreenLayout(font, display, size.width, size.height);
            layoutDump = false;
        }
        return problems;
    }

    FontAtlas font;
    FontAtlas display;
    // The end panels seen at a check.
    std::set<std::string> shown;
};

}  // namespace

TEST_P(ScreenLayout, NothingCollidesFromLoadingToTheEndOfALevel) {
    for (Way way : {Way::Careful, Way::Careless, Way::ByTheHand}) {
        SCOPED_TRACE(way == Way::Careful ? "won level" : way == Way::Careless ? "lost level" : "by the tutorial hand");
        for (const auto& [problem, frame] : Play(way)) ADD_FAILURE() << "frame " << frame << ": " << problem;
    }
}

namespace {

// Where a piece of the room shows on the screen: the box of its meshes'
// corners as the camera sees them, in screen pixels.
UiRect OnScreen(const Camera& camera, Transform& root) {
    Vec2 lo(1e9f), hi(-1e9f);
    for (const Vec3& corner : MeshCorners(root)) {
        const Vec2 p(camera.WorldToScreenPoint(corner));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}


}  // namespace

// The level-start screen shows the room in its finished look: its furniture
// stands beside the start button and its caption, never behind them.
TEST_P(ScreenLayout, TheFurnitureStandsClearOfTheStartScreen) {
    const Size size = GameFrame(GetParam());
    SettingsStore::Instance().DeleteAll();
    Screen::SetSize(size.width, size.height);
    Engine engine;
    RegisterGameScenes(engine.scenes());
    ASSERT_TRUE(engine.scenes().LoadScene(0));
    AutoplayBot bot({[](const InputEvent& e) { InputSystem::Current().Scripted().Queue(e); },
                     [&] {
                         engine.Step(kDt);
                         return true;
                     }},
                    kDt);
    ASSERT_TRUE(bot.WaitForStartButton(30.f));
    SceneObject* stuffs = FindByName("Stuffs");
    ASSERT_NE(stuffs, nullptr);
    ASSERT_NE(Camera::main(), nullptr);
    ASSERT_FALSE(stuffs->transform().children().empty());
    int startItems = 0;
    for (const LayoutItem& item : CheckScreenLayout(font, display, size.width, size.height).items) {
        if (item.path.find("Level Start Screen") == std::string::npos && item.path.find("Tap To Play") == std::string::npos)
            continue;
        ++startItems;
        for (Transform* piece : stuffs->transform().children()) {
            const UiRect seen = OnScreen(*Camera::main(), *piece);
            EXPECT_FALSE(seen.Overlaps(item.text ? item.ink : item.box))
                << piece->sceneObject()->name() << " behind " << item.path << " (" << seen.min.x << ", " << seen.min.y
                << " .. " << seen.max().x << ", " << seen.max().y << ")";
        }
    }
    EXPECT_GE(startItems, 3) << "the start button, its label and the caption over it";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout, testing::ValuesIn(kSizes), [](const auto& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});
