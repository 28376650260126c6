#include <gtest/gtest.h>

#include <map>
#include <string>

#include "backend/font_atlas.h"
#include "backend/pillarbox.h"
#include "game/boot/store_layout.h"
#include "game/core/game_prefs.h"
#include "game/economy/shop_manager.h"
#include "game/economy/shop_panel_controller.h"
#include "game/level_builder/autoplay_bot.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/render/screen.h"
#include "platform/scene/find.h"
#include "platform/ui/rect_transform.h"
#include "platform/scene/game_scenes.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"
#include "screen_layout.h"

// The store and the shop at the four screen sizes, through every state a
// player puts them in. Nothing collides, is clipped or leaves the screen.

namespace {

constexpr float kDt = 1.f / 60.f;
namespace S = StoreLayout;

struct Size { int width, height; };
// The four portrait phones, then two landscape desktop screens in full
// screen, where the game gets the pillarboxed portrait frame.
const Size kSizes[] = {{540, 960}, {720, 1600}, {1080, 1920}, {1200, 1920}, {1920, 1080}, {1280, 1024}};
// What the game sees of a screen: the whole of a portrait one, the frame of a landscape one.
Size GameFrame(Size screen) {
    const Pillarbox::Frame f = Pillarbox::FrameFor(screen.width, screen.height);
    return {f.width, f.height};
}

class StoreLayoutTest : public testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(font.Load(FontAtlas::DefaultPath(), error)) << error;
        ASSERT_TRUE(display.Load(FontAtlas::DisplayPath(), error)) << error;
        SettingsStore::Instance().DeleteAll();
        Screen::SetSize(GameFrame(GetParam()).width, GameFrame(GetParam()).height);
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
            const LayoutReport report = CheckScreenLayout(font, display, GameFrame(GetParam()).width, GameFrame(GetParam()).height);
            for (const LayoutProblem& p : report.problems)
                if (!p.moving) problems.emplace(p.text, step);
            for (const LayoutItem& item : report.items)
                if (item.path.find(screen) != std::string::npos) ++storeItems[step];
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
    std::map<std::string, int> storeItems;  // the screen's own elements seen, by step
    std::string screen = "Store Panel";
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

// The shop as its zone opens it: the stuffs' buttons over the set, one
// previewed with the upgrade's price, the upgrade, back to the map.
TEST_P(StoreLayoutTest, NothingCollidesInTheShop) {
    screen = "Shop Canvas";
    DF::Core::GamePrefs::SetGameCoin(320);
    // Past the first level, so the game opens on the map, where the shop's zone is.
    SettingsStore::Instance().SetInt("LevelTutorial", 0);
    RegisterGameScenes(engine.scenes());
    ASSERT_TRUE(engine.scenes().LoadScene(0));
    Look("walking the map", 7.f);
    ShopPanelController::OnEnteredZone.Raise();
    Look("opening the shop");
    auto* shop = FindObjectOfType<ShopManager>();
    ASSERT_NE(shop, nullptr);
    ASSERT_GT(shop->_buttonsContent->childCount(), 0);
    // The first stuff's button, where the UI draws it (y from the top, in reference units).
    const UiRect at = shop->_buttonsContent->GetChild(0)->sceneObject()->GetComponent<RectTransform>()->ScreenRect();
    const Vec2 centre = at.min + at.size * 0.5f;
    const float toReference = 1920.f / static_cast<float>(GameFrame(GetParam()).height);
    input.QueueTap(ScriptedInputSource::ReferenceToPixels(
        {(centre.x - GameFrame(GetParam()).width / 2.f) * toReference + 540.f, 1920.f - centre.y * toReference}));
    Look("previewing a stuff");
    EXPECT_TRUE(shop->_upgradeButton->sceneObject()->activeSelf()) << "the tap reached the stuff's button";
    shop->_upgradeButton->onClick.Invoke();
    Look("upgraded");
    shop->CloseShop();
    Look("back to the map");
    for (const auto& [problem, step] : problems) ADD_FAILURE() << step << ": " << problem;
    for (const char* step : {"opening the shop", "previewing a stuff", "upgraded"})
        EXPECT_GE(storeItems[step], 3) << "the shop was on screen: " << step;
    EXPECT_EQ(storeItems["back to the map"], 0) << "and it closed";
}

INSTANTIATE_TEST_SUITE_P(Screens, StoreLayoutTest, testing::ValuesIn(kSizes), [](const auto& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});
