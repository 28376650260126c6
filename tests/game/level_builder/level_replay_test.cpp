#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/boot/boot_layout.h"
#include "game/economy/money.h"
#include "game/level_builder/autoplay_bot.h"
#include "game/level/level_loader.h"
#include "game/level_builder/level_builder.h"
#include "game/map/game_scene.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/render/screen.h"
#include "platform/scene/game_scenes.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/sdk/recording_sdk_sink.h"
#include "platform/store/settings_store.h"
#include "platform/util/random.h"

namespace {

constexpr float kDt = 1.f / 60.f;

// The game as it is played: the first house's level won, the player back on
// the map beside its zone; when the zone's block has run out the player
// walks in again, starts it from the popup and wins it again. Each run is
// reported under its own level number and paid into the same coins, with
// nothing left over from the first run's level (a listener kept alive would
// start or end the second run twice), and the game scene is never loaded
// again.
TEST(Level1Replay, TheLoopPlaysTheLevelAgainAfterNext) {
    SettingsStore::Instance().DeleteAll();
    Screen::ResetSize();
    Random::Seed(0);
    PublisherSdk::Instance().Reset();
    auto sdk = std::make_shared<RecordingSdkSink>();
    PublisherSdk::Instance().AddSink(sdk);
    LogCapture log;

    Engine engine;
    ScriptedInputSource& input = InputSystem::Current().Scripted();
    AutoplayBot bot(engine, input, kDt);
    std::vector<std::string> loaded;
    engine.scenes().onSceneLoaded.Add([&](Scene* scene) { loaded.push_back(scene->name()); });
    RegisterGameScenes(engine.scenes());
    ASSERT_TRUE(engine.scenes().LoadScene(0));

    const std::optional<LevelFile::Level> level = LevelFile::Load(LevelFileOf(kLevel1SceneName));
    ASSERT_TRUE(level);
    std::vector<int> coinsAfterRun;
    // Back on the map after each win, the bale's coins pay the reward again.
    int paidByCoins = 0;
    Money::OnCollected.Add([&](const Money::DTO& coin) { paidByCoins += coin.moneyValue; });
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_TRUE(bot.WaitForStartButton(30.f));
        ASSERT_TRUE(bot.PlayCarefully(*level));
        // The win panel over the map; its next closes it there.
        ASSERT_TRUE(bot.TapWhenReachable(BootLayout::kPanelButtonPoint, "Next Button", 5.f));
        coinsAfterRun.push_back(SettingsStore::Instance().GetInt("Coin-DF", -1) - paidByCoins);
        // Back beside the zone (down and left of it), which is blocked for a
        // minute; then up and right into it, and start from its popup.
        bot.Wait(LevelLoader::kBlockingTime + 1.f);
        ASSERT_TRUE(bot.Walk({1.f, -1.f}, 0.8f));
        ASSERT_TRUE(bot.StartFromPopup(3.f));
    }
    ASSERT_TRUE(bot.WaitForStartButton(30.f)) << "the level is up a third time, from its zone";

    std::vector<std::string> ops;
    for (const auto& call : sdk->calls()) ops.push_back(call.op + " " + call.args.dump());
    EXPECT_EQ(ops, (std::vector<std::string>{"Setup []", R"(MissionStarted [1,{"1":"Started"}])",
                                             R"(MissionComplete [{"1":"Win"}])", R"(MissionStarted [2,{"2":"Started"}])",
                                             R"(MissionComplete [{"2":"Win"}])"}));
    EXPECT_EQ(loaded, (std::vector<std::string>{"Boot", kGameSceneName}));
    ASSERT_EQ(coinsAfterRun.size(), 2u);
    EXPECT_GE(coinsAfterRun[0], 245);  // 98..100 % of 250
    EXPECT_GE(coinsAfterRun[1] - coinsAfterRun[0], 245);
    EXPECT_GE(paidByCoins, 245) << "the first bale, collected while the zone was blocked";
    EXPECT_EQ(SettingsStore::Instance().GetInt("Coin-DF", -1), coinsAfterRun[1] + paidByCoins);
    EXPECT_EQ(SettingsStore::Instance().GetInt("LevelNo-DF", -1), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    PublisherSdk::Instance().Reset();
    SettingsStore::Instance().DeleteAll();
}

}  // namespace
