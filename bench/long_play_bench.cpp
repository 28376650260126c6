// Long headless sessions, memory must stay flat: the game started once and
// the first level played through by the bot again and again, walking back
// into its zone on the map between plays once its block is over, as a
// player who keeps going; and every shipped level in a row, house by house,
// twice round.
#include <optional>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "game/boot/boot_layout.h"
#include "game/level/level_loader.h"
#include "game/level/level_settings.h"
#include "game/level_builder/autoplay_bot.h"
#include "game/level_builder/level_builder.h"
#include "game/level_builder/level_file.h"
#include "game/map/map_controller.h"
#include "game/map/map_file.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/render/screen.h"
#include "platform/scene/find.h"
#include "platform/scene/game_scenes.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"

namespace {

constexpr float kDt = 1.f / 60.f;

// Resident memory now, from the kernel's own count.
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(getpagesize()) / (1024.0 * 1024.0);
}

double PeakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The game started as a player first starts it: an empty data folder, the
// first scene loaded, the bot's finger on the screen.
struct FreshGame {
    bool cleared = Clear();  // before the engine is made
    Engine engine;
    AutoplayBot bot{engine, InputSystem::Current().Scripted(), kDt};
    bool loaded = false;

    FreshGame() {
        RegisterGameScenes(engine.scenes());
        loaded = engine.scenes().LoadScene(0);
    }
    static bool Clear() {
        SettingsStore::Instance().DeleteAll();
        Screen::ResetSize();
        return true;
    }
};

// Judged by "peak_mb" (<= 150) and "growth_mb" (flat: the resident memory
// after the last play against after the first).
// A won level ends on the win panel over the map; its next closes it there.
bool PassWinPanel(AutoplayBot& bot) { return bot.TapWhenReachable(BootLayout::kPanelButtonPoint, "Next Button", 5.f); }

void BM_LongHeadlessPlay(benchmark::State& state) {
    const int plays = static_cast<int>(state.range(0));
    for (auto _ : state) {
        FreshGame game;
        AutoplayBot& bot = game.bot;
        if (!game.loaded) {
            state.SkipWithError("the first scene did not load");
            return;
        }
        const std::optional<LevelFile::Level> level = LevelFile::Load(LevelFileOf(kLevel1SceneName));
        double afterFirst = 0, afterLast = 0;
        for (int play = 1; play <= plays; ++play) {
            // Won, back beside the zone; once its block is over, up and
            // right into it again and start it from its popup.
            if (!level || !bot.WaitForStartButton(30.f) || !bot.PlayCarefully(*level) || !PassWinPanel(bot)) {
                state.SkipWithError(("play " + std::to_string(play) + " did not finish").c_str());
                return;
            }
            bot.Wait(LevelLoader::kBlockingTime + 1.f);
            if (!bot.Walk({1.f, -1.f}, 0.8f) || !bot.StartFromPopup(3.f)) {
                state.SkipWithError(("play " + std::to_string(play) + " did not finish").c_str());
                return;
            }
            (play == 1 ? afterFirst : afterLast) = ResidentMb();
        }
        state.counters["plays"] = plays;
        state.counters["resident_after_first_mb"] = afterFirst;
        state.counters["resident_after_last_mb"] = afterLast;
        state.counters["growth_mb"] = afterLast - afterFirst;
    }
    state.counters["peak_mb"] = PeakMb();
}
BENCHMARK(BM_LongHeadlessPlay)->Arg(6)->Arg(18)->Iterations(1)->Unit(benchmark::kMillisecond);

bool LevelIsUp() { return FindObjectOfType<LevelSettings>() != nullptr; }

// The character put down on a spot of the map, as a walk there would leave
// it (the walks themselves are the map tests' business).
void StandOn(const Vec3& spot) {
    if (SceneObject* player = FindWithTag("Player")) player->transform().SetPosition(spot);
}

// Judged by "peak_mb" (<= 150) and "growth_mb" (flat: the resident memory
// after the second round of every level against after the first).
void BM_AllLevelsInARow(benchmark::State& state) {
    std::vector<MapFile> maps;
    for (const std::string& name : MapFileReader::ShippedMaps())
        if (auto map = MapFileReader::Load(name)) maps.push_back(*map);
    int played = 0;
    for (auto _ : state) {
        FreshGame game;
        AutoplayBot& bot = game.bot;
        if (maps.empty() || !game.loaded) {
            state.SkipWithError("the game did not load its maps");
            return;
        }
        double afterFirst = 0, afterSecond = 0;
        for (int round = 1; round <= 2; ++round) {
            for (const MapFile& map : maps) {
                bot.Wait(2.f);  // the map loads; a house's first level may start by itself
                for (const MapZoneEntry& zone : map.zones) {
                    if (!LevelIsUp()) {
                        StandOn(zone.position);
                        if (!bot.StartFromPopup(5.f)) {
                            state.SkipWithError((map.name + " " + zone.name + " gave no popup").c_str());
                            return;
                        }
                    }
                    const auto level = LevelFile::Load(LevelFile::FindLevel(zone.level));
                    if (!level || !bot.WaitForStartButton(30.f) || !bot.PlayCarefully(*level) || !PassWinPanel(bot)) {
                        state.SkipWithError((zone.level + " did not finish").c_str());
                        return;
                    }
                    bot.Wait(3.f);  // back on the map, the coins paid
                    const std::string won =
                        "PlayedLevel_" + std::to_string(MapController::MapIndex()) + "_" + zone.name;
                    if (SettingsStore::Instance().GetInt(won, 0) != 1) {
                        state.SkipWithError((zone.level + " was not won").c_str());
                        return;
                    }
                    ++played;
                }
                const int mapBefore = MapController::MapIndex();
                StandOn(map.nextMapPanel);
                if (!bot.WaitUntil([&] { return MapController::MapIndex() != mapBefore; }, 10.f)) {
                    state.SkipWithError((map.name + "'s next-map panel led nowhere").c_str());
                    return;
                }
            }
            (round == 1 ? afterFirst : afterSecond) = ResidentMb();
        }
        state.counters["resident_after_first_mb"] = afterFirst;
        state.counters["resident_after_second_mb"] = afterSecond;
        state.counters["growth_mb"] = afterSecond - afterFirst;
    }
    state.counters["levels"] = played;
    state.counters["peak_mb"] = PeakMb();
}
BENCHMARK(BM_AllLevelsInARow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
