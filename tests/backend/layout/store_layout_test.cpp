#include <gtest/gtest.h>

#include <map>
#include <string>

#include "backend/font_atlas.h"
#include "game/boot/store_layout.h"
#include "game/core/game_prefs.h"
#include "game/levels/autoplay_bot.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/render/screen.h"
#include "platform/scene/game_scenes.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"
#include "screen_layout.h"

// The store screen at the four screen sizes, through every state a player
// puts it in: an owned item in use, a locked one with its price, the other
// tab, and back to the main menu. Nothing collides, is clipped or leaves
// the screen.

namespace {

constexpr float kDt = 1.f / 60.f;
namespace S = StoreLayout;

struct Size { int width, height; };
const Size kSizes[] = {{540, 960}, {720, 1600}, {1080, 1920}, {1200, 1920}};

class StoreLayoutTest : public testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(font.Load(FontAtlas::DefaultPath(), error)) << error;
        ASSERT_TRUE(display.Load(FontAtlas::DisplayPath(), error)) << error;
        SettingsStore::Instance().DeleteAll();
        Screen::SetSize(GetParam().width, GetParam().height);
    }
    void TearDown() override {
        Screen::ResetSize();
        SettingsStore::Instance().DeleteAll();
    }

    // Runs a few frames and notes every problem, with what the player did
    // last; counts the store's own elements seen.
    void Look(const std::string& step, float seconds = 0.6f) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            engine.Step(kDt);
            if (i % 6 != 5) continue;
            const LayoutReport report = CheckScreenLayout(font, display, GetParam().width, GetParam().height);
            for (const LayoutProblem& p : report.problems)
                if (!p.moving) problems.emplace(p.text, step);
            for (const LayoutItem& item : report.items)
                if (item.path.find("Store Panel") != std::string::npos) ++storeItems[step];
        }
    }
    void Tap(Vec2 referencePoint, const std::string& step) {
        input.QueueTap(ScriptedInputSource::ReferenceToPixels(referencePoint));
        Look(step);
    }

    FontAtlas font, display;
    Engine engine;
    ScriptedInputSource& input = InputSystem::Current().Scripted();
    std::map<std::string, std::string> problems;
    std::map<std::string, int> storeItems;
};

}  // namespace

TEST_P(StoreLayoutTest, NothingCollidesInTheStore) {
    DF::Core::GamePrefs::SetGameCoin(320);
    RegisterGameScenes(engine.scenes());
    ASSERT_TRUE(engine.scenes().LoadScene(0));
    AutoplayBot bot(engine, input, kDt);
    ASSERT_TRUE(bot.WaitForStartButton(30.f));
    Tap(S::kStoreButtonPoint, "opening the store");
    Tap(S::kNextPoint, "a brush that can be bought");
    Tap(S::kNextPoint, "a brush too dear");
    Tap(S::kTapeMachineTabPoint, "the tape machines");
    Tap(S::kNextPoint, "a machine that can be bought");
    Tap(S::kActionPoint, "buying it");
    Tap(S::kBackButtonPoint, "back to the menu");
    for (const auto& [problem, step] : problems) ADD_FAILURE() << step << ": " << problem;
    for (const char* step : {"opening the store", "a brush too dear", "buying it"})
        EXPECT_GE(storeItems[step], 5) << "the store was on screen: " << step;
    EXPECT_EQ(storeItems["back to the menu"], 0) << "and it closed";
}

INSTANTIATE_TEST_SUITE_P(Screens, StoreLayoutTest, testing::ValuesIn(kSizes), [](const auto& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});
